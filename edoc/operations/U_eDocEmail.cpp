// E-mail from the console: "Reenvia Email" asks the service to mail the authorised or cancelled
// NF-e again to each invoice address of its recipient; after a send (and a resend) on billed
// load lists, each carrier that wants it gets one message per load list (at most ten invoices a
// message) with the invoices it carries, queued as notification rows for the sending process.
#include "U_eDoc.h"
#include "U_eDocArquivoExpedicao.h"
#include "U_eDocSelecaoEmail.h"

#include "CodificaURL.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_CTeTransmissao.h"
#include "U_MDFeDocumento.h"
#include "U_NFSe.h"
#include "U_eDocServico.h"

#include <QRegularExpression>

namespace {

QString substituiMarcas(QString texto, const QList<QPair<QString, QString>> &marcas)
{
    for (const auto &[marca, valor] : marcas)
        texto.replace(marca, valor, Qt::CaseInsensitive);
    return texto;
}

}  // namespace

void TF_eDoc::btnReenviaClick(TObject *)
{
    reenviarEmailFacade();
    if (abaRomaneioPresente()) {
        EnviarEmailTransportadora(selecionarNFe());
        edoc::TArquivoExpedicao(*this).enviarArquivoExpedicao(selecionarNFe());
    }
}

void TF_eDoc::reenviarEmailFacade()
{
    struct Fim {
        TF_eDoc *f;
        ~Fim() { f->habilitaBotoesOperacao(true, false); }
    } fim{this};
    if (abaCTeAtiva()) {
        edoc::TControleCTe &cte = edoc::TControleCTe::De(*this);
        cte.verificaSelecaoReenviarEmailCTe(cte.selecionarCTe());
        if (MessageDlg(QStringLiteral("Deseja reenviar o email da CTe?"), mtConfirmation,
                       {mbYes, mbNo}) == mrYes) {
            limparLog();
            habilitaBotoesOperacao(false, false);
            cte.gerenciaReenvioEmailsCte(cte.selecionarCTe());
        }
        return;
    }
    if (abaNFSeAtiva()) {
        edoc::TControleNFSe &nfse = edoc::TControleNFSe::De(*this);
        nfse.gerenciaReenvioemailsNFSe(nfse.selecionarNFSe());
        return;
    }
    if (abaMDFeAtiva()) {
        edoc::reenviarEmailMDFe(*this);
        return;
    }
    verificaSelecaoReenviarEmail(selecionarNFe());
    if (MessageDlg(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), mtConfirmation, {mbYes, mbNo})
        == mrYes) {
        limparLog();
        habilitaBotoesOperacao(false, false);
        gerenciaReenvioemails(selecionarNFe());
    }
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("ENVIAR_EMAIL_BOLETO"))->AsInteger() == 1
        && MessageDlg(QStringLiteral("Deseja reenviar o email dos boletos das nota Fiscal eletrônica?"), mtConfirmation,
                      {mbYes, mbNo})
            == mrYes)
        avisaDocumentoNaoDisponivel(QStringLiteral("O reenvio de boletos"));
}

void TF_eDoc::verificaSelecaoReenviarEmail(TQuery *query)
{
    edoc::verificaSelecaoEmail(query, {QStringLiteral("SITUACAO"), QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("nota(s)"),
                                 QStringLiteral("notas fiscais"), QStringLiteral("uma nota")});
}

void TF_eDoc::gerenciaReenvioemails(TQuery *query)
{
    for (query->First(); !query->Eof(); query->Next())
        enviarEmailNFe(query->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                       query->FieldByName(QStringLiteral("NOME_DEST"))->AsString(),
                       query->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                       query->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsLargeInt());
}

void TF_eDoc::enviarEmailNFe(const QString &chave, const QString &destinatario, const QString &numero, qint64 id_entidade)
{
    const QString assunto = QStringLiteral("NOTA FISCAL ELETRÔNICA : ") + numero;
    const QString texto = QStringLiteral("Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica");
    exibirLog(QStringLiteral("Configurando envio de email..."));
    exibirLog(QStringLiteral("Carregando parâmetros..."));
    TQuery Q_email;
    Q_email.SQL.SetText(QStringLiteral(
        "SELECT DISTINCT EMAIL FROM ERP_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA'\n"
        " ORDER BY EMAIL"));
    Q_email.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(id_entidade);
    Q_email.Open();
    if (Q_email.IsEmpty()) {
        exibirLog(QStringLiteral("Não  existe email cadastrado para destinatário: ") + destinatario
                      + QStringLiteral(", nota :") + numero,
                  clRed);
        return;
    }
    try {
        for (; !Q_email.Eof(); Q_email.Next()) {
            const QStringList linhas = {
                QStringLiteral("EmailDestinatario=") + Q_email.Fields[0]->AsString(), QStringLiteral("ChaveNota=") + chave,
                QStringLiteral("EmailCCo="), QStringLiteral("EmailCC="), QStringLiteral("Assunto=") + assunto,
                QStringLiteral("Texto=") + texto, QStringLiteral("AnexaPDF=1")};
            exibirLog(QStringLiteral("Enviando email..."));
            const QString retorno = Servico().PostTexto(QStringLiteral("/DizadazAVODoz/nfe/email"),
                                                        CodificaURL(linhas.join(QStringLiteral("\r\n"))));
            exibirLog(QStringLiteral("Recuperando retorno..."));
            Servico().validaException(retorno);
            exibirLog(QString(retorno).remove(QStringLiteral("OK,")) + QStringLiteral("! Nota: ") + numero
                          + QStringLiteral(" ! Destinatário :") + destinatario,
                      clGreen);
        }
    } catch (const Exception &e) {
        habilitaBotoesOperacao(true, true);
        exibirLog(e.Message(), clRed);
    }
}

// ---- the carrier e-mail ----------------------------------------------------------------------

void TF_eDoc::EnviarEmailTransportadora(TQuery *query)
{
    LimpaClausulaIn(15);
    for (query->First(); !query->Eof(); query->Next())
        if (query->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("A"))
            InsereClausulaIn(15, query->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
    TQuery Q_Transportadora;
    Q_Transportadora.SQL.SetText(QStringLiteral(R"SQL(
SELECT S.SEQUENCIAL_ROMANEIO, T.SEQUENCIAL_TRANSPORTADORA, T.ID_AUTO_TEXTO, S.SEQUENCIAL_PEDIDO,
       N.NUMERO_DOCUMENTO AS NOTA_SAIDA, N.DATA_EMISSAO, N.CHAVE_ACESSO, NVL(N.PESO_BRUTO, S.PESO_BRUTO) AS PESO_BRUTO, NVL(N.VALOR_TOTAL, S.VALOR_TOTAL) AS VALOR_TOTAL,
       R.PLACA_VEICULO, T.RAZAO_SOCIAL, N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA
  FROM ERP_MAT.NOTA_SAIDA S
  JOIN ERP_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL
  JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
  JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = S.SEQUENCIAL_TRANSPORTADORA
 WHERE NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1
   AND S.SEQUENCIAL_ROMANEIO IN (SELECT S2.SEQUENCIAL_ROMANEIO FROM ERP_MAT.NOTA_SAIDA S2
                                  WHERE S2.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 15))
 ORDER BY S.SEQUENCIAL_ROMANEIO DESC, T.SEQUENCIAL_TRANSPORTADORA, N.NUMERO_DOCUMENTO)SQL"));
    Q_Transportadora.Open();
    if (Q_Transportadora.IsEmpty())
        return;
    exibirLog(QStringLiteral("Enviando e-mail para Transportadora ..."));
    const TDateTime hoje = DateOf(ServerDate());
    auto campo = [&Q_Transportadora](const char *c) { return Q_Transportadora.FieldByName(QString::fromLatin1(c)); };
    while (!Q_Transportadora.Eof()) {
        // One message: the rows of one load list and carrier, at most ten.
        const qint64 romaneio = campo("SEQUENCIAL_ROMANEIO")->AsLargeInt();
        const qint64 transportadora = campo("SEQUENCIAL_TRANSPORTADORA")->AsLargeInt();
        const QString nomeTransportadora = campo("RAZAO_SOCIAL")->AsString();
        const QString placa = campo("PLACA_VEICULO")->AsString();
        const qint64 idAutoTexto = campo("ID_AUTO_TEXTO")->AsLargeInt();
        const qint64 chave = campo("ID_NOTA_FISCAL")->AsLargeInt();
        const qint64 empresa = campo("CODIGO_EMPRESA")->AsLargeInt();
        QString lista;
        int linhas = 0;
        while (!Q_Transportadora.Eof() && linhas < 10 && campo("SEQUENCIAL_ROMANEIO")->AsLargeInt() == romaneio
               && campo("SEQUENCIAL_TRANSPORTADORA")->AsLargeInt() == transportadora) {
            lista += QStringLiteral("     Pedido: ") + campo("SEQUENCIAL_PEDIDO")->AsString() + QStringLiteral("\r\n")
                + QStringLiteral("     Nota: ") + campo("NOTA_SAIDA")->AsString() + QStringLiteral("\r\n")
                + QStringLiteral("     Data: ") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), campo("DATA_EMISSAO")->AsDateTime())
                + QStringLiteral("\r\n") + QStringLiteral("     Chave de Acesso: ") + campo("CHAVE_ACESSO")->AsString()
                + QStringLiteral("\r\n") + QStringLiteral("     Peso Bruto: ") + campo("PESO_BRUTO")->AsString()
                + QStringLiteral(" Kg \r\n") + QStringLiteral("     Valor Total: R$ ") + campo("VALOR_TOTAL")->AsString()
                + QStringLiteral("\r\n\r\n");
            ++linhas;
            Q_Transportadora.Next();
        }
        if (linhas == 10 && !Q_Transportadora.Eof() && campo("SEQUENCIAL_ROMANEIO")->AsLargeInt() == romaneio
            && campo("SEQUENCIAL_TRANSPORTADORA")->AsLargeInt() == transportadora)
            lista += QStringLiteral("CONTINUE...");

        TQuery texto;
        texto.SQL.SetText(QStringLiteral(
            "SELECT ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO FROM ERP.AUTO_TEXTO WHERE ID_AUTO_TEXTO = :ID"));
        texto.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(idAutoTexto);
        texto.Open();
        TQuery dados;
        dados.SQL.SetText(QStringLiteral(R"SQL(
SELECT EE.EMAIL AS DESTINO, E.MAIL_FATURAMENTO_SAIDA AS REMETENTE, E.RAZAO_SOCIAL
  FROM ERP_VEN.TRANSPORTADORA T
  JOIN ERP_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = T.ID_ENTIDADE
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :CODIGO_EMPRESA
 WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA
 ORDER BY EE.EMAIL)SQL"));
        dados.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
        dados.ParamByName(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))->SetAsLargeInt(transportadora);
        dados.Open();
        if (texto.IsEmpty()) {
            exibirLog(QStringLiteral("Texto de E-mail da Transportadora (") + nomeTransportadora
                      + QStringLiteral(") não configurado!"));
            continue;
        }
        if (dados.IsEmpty()) {
            exibirLog(QStringLiteral("Nenhum e-mail da Transportadora (") + nomeTransportadora
                      + QStringLiteral(") configurado!"));
            continue;
        }
        const QList<QPair<QString, QString>> marcas = {
            {QStringLiteral("<placa_veiculo>"), placa},
            {QStringLiteral("<sequencial_romaneio>"), QString::number(romaneio)},
            {QStringLiteral("<razao_social_empresa>"), dados.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString()},
            {QStringLiteral("<razao_social_transportadora>"), nomeTransportadora}};
        const QString assunto = substituiMarcas(texto.FieldByName(QStringLiteral("ASSUNTO"))->AsString(), marcas);
        const QString mensagem = substituiMarcas(texto.FieldByName(QStringLiteral("MENSAGEM"))->AsString(), marcas)
                                     .replace(QStringLiteral("<lista_dados_notas>"), lista, Qt::CaseInsensitive);
        bool enviou = false;
        for (; !dados.Eof(); dados.Next()) {
            try {
                TQuery ins;
                ins.SQL.SetText(QStringLiteral(R"SQL(
INSERT INTO ERP.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE,
                             DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES (:ID, :PROCESSO, :DATA, TRIM(UPPER(SESSION_USER)), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0,
        'ERP_NFE.NOTA_FISCAL', :CHAVE, :EMPRESA))SQL"));
                ins.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp.sq_notificacao")));
                ins.ParamByName(QStringLiteral("PROCESSO"))->SetValue(texto.FieldByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO"))->Value());
                ins.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(hoje);
                ins.ParamByName(QStringLiteral("REMETENTE"))->SetAsString(dados.FieldByName(QStringLiteral("REMETENTE"))->AsString());
                ins.ParamByName(QStringLiteral("DESTINATARIO"))->SetAsString(dados.FieldByName(QStringLiteral("DESTINO"))->AsString());
                ins.ParamByName(QStringLiteral("ASSUNTO"))->SetAsString(assunto);
                ins.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagem);
                // The message belongs to this load list's first invoice and its company.
                ins.ParamByName(QStringLiteral("CHAVE"))->SetAsString(QString::number(chave));
                ins.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
                ins.ExecSQL();
                enviou = true;
            } catch (const Exception &) {
                exibirLog(QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"));
            }
        }
        if (enviou)
            exibirLog(QStringLiteral("E-mail do Romaneio (") + QString::number(romaneio)
                      + QStringLiteral(") enviado para Transportadora (") + nomeTransportadora + QStringLiteral(")."));
    }
    exibirLog(QStringLiteral("Envio de email para Transportadora finalizado."));
}
