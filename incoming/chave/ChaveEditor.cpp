#include "ChaveEditor.h"

#include "Buttons.h"
#include "ConsultaChaveSefaz.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_eDocServico.h"

#include <QHBoxLayout>
#include <QTimer>

TConsultaChaveEditor::TConsultaChaveEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    PnConsultaChaveAcesso = new TPanel(ed->pnTopoEsquerdo, QStringLiteral("PnConsultaChaveAcesso"));
    auto *l = new QHBoxLayout(PnConsultaChaveAcesso);
    l->setContentsMargins(0, 0, 0, 0);
    BotaoNaBarra(SBConsultaSEFAZ, PnConsultaChaveAcesso, l,
                 "SBConsultaSEFAZ", "Consultar", "Consultar situação da Nota na SEFAZ.");
    BotaoNaBarra(SBSinconizaSEFAZ, PnConsultaChaveAcesso, l,
                 "SBSinconizaSEFAZ", "Sincronizar", "Sincronizar com SEFAZ.");
    BotaoNaBarra(SBResultadoSefazOk, PnConsultaChaveAcesso, l, "SBResultadoSefazOk", "✔", "");
    BotaoNaBarra(SBResultadoSefazErro, PnConsultaChaveAcesso, l, "SBResultadoSefazErro", "✖", "");
    LblResultadoSefaz = new TLabel(PnConsultaChaveAcesso, QStringLiteral("LblResultadoSefaz"), QString());
    LblResultadoSefaz->setWordWrap(true);
    l->addWidget(LblResultadoSefaz, 1);
    SBResultadoSefazOk->setVisible(false);
    SBResultadoSefazErro->setVisible(false);
    LblResultadoSefaz->setVisible(false);
    TimerSefaz = new QTimer(this);
    TimerSefaz->setInterval(6000);
    connect(TimerSefaz, &QTimer::timeout, this, [this] {
        if (LblResultadoSefaz->isVisible()) {
            LblResultadoSefaz->SetCaption(QString());
            LblResultadoSefaz->setVisible(false);
            LblResultadoSefaz->setStyleSheet(QString());
        }
    });
    PnConsultaChaveAcesso->setVisible(false);
    SBConsultaSEFAZ->OnClick = [this](TObject *) { ConsultaChaveAcessoSefaz(false); };
    SBSinconizaSEFAZ->OnClick = [this](TObject *) { ConsultaChaveAcessoSefaz(true); };
    auto anterior = ed->DBEdit_Chave->OnExit;
    ed->DBEdit_Chave->OnExit = [this, anterior](TObject *s) {
        if (anterior)
            anterior(s);
        DBEdit_ChaveAcessoNFeExit();
    };
}

void TConsultaChaveEditor::Mostra(const QString &texto, bool erro)
{
    LblResultadoSefaz->SetCaption(texto);
    LblResultadoSefaz->setStyleSheet(erro ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    LblResultadoSefaz->setVisible(!texto.isEmpty());
    SBResultadoSefazErro->setVisible(erro);
    SBResultadoSefazOk->setVisible(!erro && texto.isEmpty());
}

void TConsultaChaveEditor::ExibeConsultaChaveAcesso()
{
    LblResultadoSefaz->setVisible(false);
    LblResultadoSefaz->SetCaption(QString());
    TimerSefaz->stop();
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    bool mostra = false;
    if (h.Active() && !h.IsEmpty() && !m_ed->auxT && m_ed->ChaveHabilitada() &&
        h.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() != 1) {
        TQuery q;
        q.SetDatabaseName(h.Database()->DatabaseName());
        q.SQL.SetText(QStringLiteral(
            "SELECT 1 FROM erp_fis.modelo_documento_efd m, erp_mat.nota_entrada_parametros p\n"
            " WHERE m.id_modelo_documento_efd = :M AND m.codigo = '55'\n"
            "   AND p.codigo_empresa = :E AND coalesce(p.consulta_chave_acesso_sefaz, 0) > 0"));
        q.ParamByName(QStringLiteral("M"))->SetAsVariant(h.FieldByName(QStringLiteral("ID_MODELO_DOCUMENTO_EFD"))->AsVariant());
        q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(h.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        q.Open();
        mostra = !q.IsEmpty();
    }
    PnConsultaChaveAcesso->setVisible(mostra);
    if (mostra)
        TimerSefaz->start();
}

void TConsultaChaveEditor::DBEdit_ChaveAcessoNFeExit()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!h.Active() || h.IsEmpty())
        return;
    const QString chave = h.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed();
    if (chave.isEmpty() || h.FieldByName(QStringLiteral("IMPORTADA"))->AsInteger() == 1) {
        m_ed->ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    ExibeConsultaChaveAcesso();
    if (PnConsultaChaveAcesso->isVisible() && chave != v_ChaveAcessoNfe) {
        SincronizaTecnoSpeed = false;
        ConsultaChaveAcessoSefaz(false);
    }
    v_ChaveAcessoNfe = chave;
}

void TConsultaChaveEditor::ConsultaChaveAcessoSefaz(bool sincroniza)
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const QString chave = h.FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->AsString().trimmed();
    if (chave.isEmpty())
        return;
    TimerSefaz->stop();
    SBResultadoSefazOk->setVisible(false);
    SBResultadoSefazErro->setVisible(false);
    const qint64 empresa = h.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    auto data = [&h](const char *campo) {
        TField *f = h.FieldByName(QString::fromLatin1(campo));
        return f->IsNull() ? QDate() : DateTimeToQDate(f->AsDateTime());
    };
    // While the document service fetches the documents addressed to the company (it takes a
    // while), the label asks the clerk to wait; whatever the outcome, it does not stay there.
    const QString aguarde = QStringLiteral("Enviando solicitação a Sefaz...(esse processo demora um pouco)");
    auto enviando = [this, &aguarde] {
        SBResultadoSefazOk->setVisible(false);
        SBResultadoSefazErro->setVisible(false);
        LblResultadoSefaz->SetCaption(aguarde);
        LblResultadoSefaz->setStyleSheet(QStringLiteral("color: black;"));
        LblResultadoSefaz->setVisible(true);
        LblResultadoSefaz->repaint();
    };
    struct Limpa {
        TLabel *rotulo;
        const QString &texto;
        ~Limpa()
        {
            if (rotulo->Caption() == texto) {
                rotulo->SetCaption(QString());
                rotulo->setVisible(false);
                rotulo->setStyleSheet(QString());
            }
        }
    } limpa{LblResultadoSefaz, aguarde};
    try {
        bool jaSincronizado = SincronizaTecnoSpeed;
        if (sincroniza) {
            edoc::TClienteEDoc cliente;
            cliente.Configura(edoc::LerParametrosEDoc(empresa));
            enviando();
            const notaentrada::ResultadoSincronismo s = notaentrada::SincronizaDocumentosDestinados(cliente);
            jaSincronizado = true;
            if (s.estado != notaentrada::Sincronismo::MaisDocumentos && s.estado != notaentrada::Sincronismo::Concluido) {
                m_ed->ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
                Mostra(s.mensagem, true);
                TimerSefaz->start();
                return;
            }
        }
        const notaentrada::ResultadoChave r = notaentrada::VerificaChaveAcesso(h.Database(), empresa, chave,
                                                                                data("DATA_EMISSAO"), data("DATA_ENTRADA"),
                                                                                jaSincronizado, enviando);
        SincronizaTecnoSpeed = r.sincronizou || jaSincronizado;
        if (r.autorizada)
            SincronizaTecnoSpeed = false;
        m_ed->ErroChaveAcessoSefaz = r.erroChave;
        Mostra(r.autorizada ? QString() : r.rotulo, !r.autorizada);
        if (!r.erro.isEmpty())
            MessageDlg(r.erro, mtError, {mbOK});
    } catch (const Exception &e) {
        // Not checked is never authorised.
        m_ed->ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
        Mostra(QStringLiteral("Não foi possível consultar a SEFAZ."), true);
        MessageDlg(QStringLiteral("Não foi possível consultar a situação da Nota na SEFAZ!\n") + e.Message(), mtError, {mbOK});
    }
    TimerSefaz->start();
}
