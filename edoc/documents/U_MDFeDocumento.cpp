#include "U_MDFeDocumento.h"
#include "U_eDocSelecaoEmail.h"

#include "U_eDoc.h"
#include "U_eDocServico.h"

#include "CodificaURL.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"

namespace edoc {

namespace {

// Every invoice address of the MDF-e's parties, once each.
const char *const kMDFeEmail = R"SQL(
SELECT DISTINCT M.EMAIL
  FROM ERP_VEN.ENTIDADE_EMAIL M
 WHERE M.TIPO_MAIL = 'FA'
   AND M.ID_ENTIDADE IN (
       SELECT C.DESTINATARIO_ID_ENTIDADE FROM ERP_FIS.MDFE_DOCUMENTO D JOIN ERP_FIS.CTE C ON C.ID_CTE = D.ID_CTE
        WHERE D.ID_MDFE = :ID_MDFE
       UNION
       SELECT N.ID_ENTIDADE_DEST FROM ERP_FIS.MDFE_DOCUMENTO D
         JOIN ERP_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL
        WHERE D.ID_MDFE = :ID_MDFE
       UNION
       SELECT D.ID_ENTIDADE_DESTINATARIO FROM ERP_FIS.MDFE_DOCUMENTO D
        WHERE D.ID_MDFE = :ID_MDFE AND D.ID_CTE IS NULL AND D.ID_NOTA_FISCAL IS NULL
       UNION
       SELECT E.ID_ENTIDADE FROM ERP_FIS.MDFE MD
         JOIN ERP_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = MD.CODIGO_EMPRESA
         JOIN ERP_VEN.ENTIDADE E ON REGEXP_REPLACE(E.CPF_CNPJ, '[^0-9]', '', 'g') = REGEXP_REPLACE(EM.CNPJ, '[^0-9]', '', 'g')
        WHERE MD.ID_MDFE = :ID_MDFE)
 ORDER BY M.EMAIL)SQL";

struct Botoes {
    TF_eDoc &f;
    explicit Botoes(TF_eDoc &form) : f(form) { f.habilitaBotoesOperacao(false, false); }
    ~Botoes() { f.habilitaBotoesOperacao(true, false); }
};

bool imprimivel(TQuery *selecao)
{
    const QString s = selecao->FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
    return s == QLatin1String("E") || s == QLatin1String("A") || s == QLatin1String("C")
        || selecao->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1;
}

QString avisoNaoImpressos(const QStringList &numeros)
{
    return QStringLiteral("Os Documentos ") + numeros.join(QStringLiteral(", "))
        + QStringLiteral(" não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
}

}  // namespace

// ---- e-mail -----------------------------------------------------------------------------------

void reenviarEmailMDFe(TF_eDoc &f)
{
    verificaSelecaoReenviarEmailMDFe(f.selecionarMDFe());
    if (MessageDlg(QStringLiteral("Deseja reenviar o email da MDFe?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    f.limparLog();
    f.habilitaBotoesOperacao(false, false);
    gerenciaReenvioEmailsMDFe(f, f.selecionarMDFe());
}

void verificaSelecaoReenviarEmailMDFe(TQuery *selecao)
{
    edoc::verificaSelecaoEmail(selecao, {QStringLiteral("SITUACAO_MDFE"), QStringLiteral("NUMERO_MDFE"), QStringLiteral("mdfe(s)"),
                                   QStringLiteral("MDFes"), QStringLiteral("uma MDFe"), true});
}

void gerenciaReenvioEmailsMDFe(TF_eDoc &f, TQuery *selecao)
{
    for (selecao->First(); !selecao->Eof(); selecao->Next())
        enviarEmailMDFe(f, selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(),
                        selecao->FieldByName(QStringLiteral("ID_MDFE"))->AsLargeInt(),
                        selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString());
}

void enviarEmailMDFe(TF_eDoc &f, const QString &chave, qint64 id, const QString &numero)
{
    try {
        f.exibirLog(QStringLiteral("Configurando envio de email..."));
        f.exibirLog(QStringLiteral("Carregando parâmetros..."));
        TQuery Q_MDFeEmail(QStringLiteral("Q_MDFeEmail"));
        Q_MDFeEmail.SQL.SetText(QString::fromUtf8(kMDFeEmail));
        Q_MDFeEmail.ParamByName(QStringLiteral("ID_MDFE"))->SetAsLargeInt(id);
        Q_MDFeEmail.Open();
        for (; !Q_MDFeEmail.Eof(); Q_MDFeEmail.Next()) {
            const QString endereco = Q_MDFeEmail.Fields[0]->AsString().trimmed();
            // A fresh list per address; fields without a value are left out.
            const std::pair<const char *, QString> campos[] = {
                {"EmailDestinatario", endereco},
                {"ChaveNota", chave},
                {"EmailCCo", QString()},
                {"EmailCC", QString()},
                {"Assunto", QStringLiteral("Envio de Manifesto Eletrônico de Documentos Fiscais")},
                {"Texto", QStringLiteral("Segue em anexo o XML e o PDF do Manifesto Eletrônico de Documentos Fiscais")},
                {"AnexaPDF", QStringLiteral("1")}};
            QStringList linhas;
            for (const auto &[nome, valor] : campos)
                if (!valor.isEmpty())
                    linhas << QString::fromLatin1(nome) + QLatin1Char('=') + valor;
            f.exibirLog(QStringLiteral("Enviando email..."));
            const QString retorno = f.Servico().PostTexto(QStringLiteral("/DizadazAVODoz/mdfe/email"),
                                                          CodificaURL(linhas.join(QStringLiteral("\r\n"))));
            f.exibirLog(QStringLiteral("Recuperando retorno..."));
            f.Servico().validaException(retorno);
            f.exibirLog(retorno.trimmed() + QStringLiteral("! MDFe: ") + numero + QStringLiteral(" ! Destinatário :") + endereco,
                        clGreen);
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        f.habilitaBotoesOperacao(true, false);
        f.exibirLog(e.Message(), clRed);
    }
}

// ---- DAMDFE ---------------------------------------------------------------------------------

void imprimeMDFe(TF_eDoc &f)
{
    Botoes botoes(f);
    TQuery *selecao = f.selecionarMDFe();
    if (selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
        Abort();
    }
    QStringList naoImpressos;
    bool impresso = false;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (!imprimivel(selecao)) {
            naoImpressos << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
            continue;
        }
        f.Servico().validaException(f.Servico().Get(
            QStringLiteral("/DizadazAVODoz/mdfe/imprime?ChaveNota=")
            + CodificaURL(selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString()) + QStringLiteral("&Impressora=")
            + CodificaURL(f.retornaImpressoraEdoc()) + QStringLiteral("&ModoImpressao=Impressora&quantidade=1&Url=0")));
        impresso = true;
    }
    if (!impresso)
        MessageDlg(avisoNaoImpressos(naoImpressos), mtWarning, {mbOK});
    else if (!naoImpressos.isEmpty())
        MessageDlg(avisoNaoImpressos(naoImpressos) + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
                   mtWarning, {mbOK});
    else
        MessageDlg(QStringLiteral("Documentos impressos na impressora padrão!"), mtInformation, {mbOK});
}

void previewMDFe(TF_eDoc &f)
{
    Botoes botoes(f);
    TQuery *selecao = f.selecionarMDFe();
    if (selecao->IsEmpty()) {
        MessageDlg(QStringLiteral("Nenhum Documento Selecionado para ser Impresso!"), mtWarning, {mbOK});
        Abort();
    }
    QStringList arquivos, naoImpressos;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        if (!imprimivel(selecao)) {
            naoImpressos << selecao->FieldByName(QStringLiteral("NUMERO_MDFE"))->AsString();
            continue;
        }
        const QString chave = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString();
        const QString resposta =
            f.Servico().Get(QStringLiteral("/DizadazAVODoz/mdfe/imprime?ChaveNota=") + CodificaURL(chave) + QStringLiteral("&Url=1"));
        f.Servico().validaException(resposta);
        const QString arquivo = f.GetNomeDiretorioTemp() + NomeArquivoDocumento(chave, QStringLiteral("MDF-e")) + QStringLiteral(".pdf");
        BaixaPdfServico(f.ServerURL, resposta, arquivo);
        arquivos << arquivo;
    }
    if (arquivos.isEmpty()) {
        MessageDlg(avisoNaoImpressos(naoImpressos), mtWarning, {mbOK});
        return;
    }
    if (!naoImpressos.isEmpty())
        MessageDlg(avisoNaoImpressos(naoImpressos) + QStringLiteral("\rOS outros Documentos Selecionados foram impressos!"),
                   mtWarning, {mbOK});
    AbreArquivo(MesclaPDFs(arquivos, QStringLiteral("MDFe") + FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), Now())
                                         + QStringLiteral(".pdf")));
}

}  // namespace edoc
