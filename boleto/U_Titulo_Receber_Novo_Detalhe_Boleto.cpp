#include "U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "U_BoletoWebApi.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Sessao.h"
#include "U_GeracaoBoleto.h"
#include "U_ImpressaoBoleto.h"
#include "U_NotificacaoBoleto.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QBoxLayout>
#include <QFormLayout>

namespace {

TDateTime HojeServidor() { return double(Trunc(DataHoraServidor())); }

QVariant Valor(const QString &sql, qint64 titulo)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    q.Open();
    return q.Eof() ? QVariant() : q.FieldByNumber(1)->Value();
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QObject *AOwner,
                                                                             TF_Titulo_Receber_Novo_Detalhe *editor)
    : TF_Print_Form5(AOwner), m_editor(editor)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto"));
    SetCaption(QStringLiteral("Impressão Boleto"));
    auto *corpo = new QWidget(this);
    auto *form = new QFormLayout(corpo);
    edtDataBase = new TDateEdit(corpo, QStringLiteral("edtDataBase"));
    form->addRow(QStringLiteral("Data Base"), edtDataBase);
    rdgValorDocumento = new TRadioGroup(corpo, QStringLiteral("rdgValorDocumento"), QStringLiteral("Valor Documento"));
    rdgValorDocumento->Items->SetText(QStringLiteral("Valor Original\nValor Em Aberto\nValor Atualizado"));
    rdgValorDocumento->SetItemIndex(0);
    form->addRow(rdgValorDocumento);
    mmJustificativa = new TMemo(corpo, QStringLiteral("mmJustificativa"));
    form->addRow(QStringLiteral("Justificativa"), mmJustificativa);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->addWidget(corpo, 1);
    B_Envia->SetVisible(true);
    B_Visualiza->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick);
    B_Imprime->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick);
    B_Envia->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick);
    rdgValorDocumento->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick);
    OnShow = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow);
    if (m_editor)
        m_editor->vMostrouTelaImpressaoBoleto = false;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo)
{
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, QVariant(qint64(vSequencialTitulo)));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar)
{
    if (habilitar) {
        edtDataBase->Clear();
        edtDataBase->SetColor(clBtnFace);
        edtDataBase->SetTabStop(false);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(false);
    } else {
        edtDataBase->SetDate(HojeServidor());
        edtDataBase->SetColor(clWindow);
        edtDataBase->SetTabStop(true);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar)
{
    if (habilitar) {
        habilitaOpcaoValorDocumento(false);
        edtDataBase->SetReadOnly(false);
        mmJustificativa->SetEnabled(true);
        mmJustificativa->SetColor(clWindow);
    } else {
        edtDataBase->Clear();
        edtDataBase->SetReadOnly(true);
        edtDataBase->SetColor(clBtnFace);
        edtDataBase->SetTabStop(false);
        rdgValorDocumento->SetItemIndex(0);
        rdgValorDocumento->SetEnabled(false);
        mmJustificativa->SetEnabled(false);
        mmJustificativa->SetColor(clBtnFace);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(TObject *)
{
    if (!edtDataBase->ReadOnly())
        edtDataBase->SetDate(HojeServidor());
    mmJustificativa->Clear();
    rdgValorDocumento->SetItemIndex(0);
    const QVariant enviar = Valor(QStringLiteral(
        "SELECT p.enviar_email_boleto FROM erp_fin.parametros p"
        "  JOIN erp_fin.titulo_receber t ON t.codigo_empresa = p.codigo_empresa"
        " WHERE t.sequencial_titulo_receber = :T"), qint64(SequencialTitulo));
    const bool envia = enviar.toInt() == 1;
    B_Envia->SetEnabled(envia);
    B_Envia->SetVisible(envia);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(TObject *)
{
    if (rdgValorDocumento->ItemIndex() != 2)
        return;
    const QVariant original = Valor(QStringLiteral(
        "SELECT data_vencimento_original FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"),
        qint64(SequencialTitulo));
    const TDateTime venc = original.isNull() ? 0 : QDateToDateTime(original.toDate());
    edtDataBase->SetDate(venc < HojeServidor() ? DataHoraServidor() : venc);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(TObject *) { VisualizaImprime(true); }
void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(TObject *) { VisualizaImprime(false); }

bool TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraBoleto()
{
    erp::boleto::TGeracaoBoleto g(TDatabase::FindDatabase(QStringLiteral("Data_Base")));
    g.Origem = QStringLiteral("M");
    g.Justificativa = mmJustificativa->Text();
    g.Enviar = true;
    g.TelaTitulo = ImpressaoBoletoPelaTelaTituloReceber;
    g.OpcaoValor = rdgValorDocumento->ItemIndex() < 0 ? 0 : rdgValorDocumento->ItemIndex();
    if (edtDataBase->Date() > 0)
        g.DataBase = DateTimeToQDateTime(edtDataBase->Date());
    const erp::boleto::TResultadoGeracao r = g.Gerar({qint64(SequencialTitulo)});
    VDivergenciaHomologacao = false;
    if (r.Interrompida)
        throw Exception(r.ErroNossoNumero);
    if (r.Titulos.isEmpty())
        throw Exception(QStringLiteral("Não há boletos a serem impressos!"));
    const erp::boleto::TResultadoTitulo &t = r.Titulos.first();
    VDivergenciaHomologacao = t.DivergenciaHomologacao;
    if (!t.Gerado)
        throw Exception(t.Erro);
    return true;
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto::TipoRemessaTitulo() const
{
    // The title's own account only: a title without one takes the local road here.
    return Valor(QStringLiteral("SELECT c.tipo_remessa FROM erp_fin.conta_corrente c"
                                "  JOIN erp_fin.titulo_receber t ON t.sequencial_conta_corrente = c.sequencial_conta_corrente"
                                " WHERE t.sequencial_titulo_receber = :T"),
                 qint64(SequencialTitulo)).toString();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FechaLote()
{
    if (m_editor)
        m_editor->vErroHomologacao = m_editor->vErroHomologacao || VDivergenciaHomologacao;
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::VisualizaImprime(bool visualizar)
{
    const bool lote = ImpressaoBoletoPelaTelaTituloReceber;
    if (lote)
        NovoBoletoGerado = false;
    if (!edtDataBase->ReadOnly()) {
        QString aviso;
        if (edtDataBase->Date() <= 0)
            aviso = QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        else if (mmJustificativa->Text().size() < 10)
            aviso = QStringLiteral("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        if (!aviso.isEmpty()) {
            MessageDlg(aviso, mtWarning, {mbOK});
            if (!lote)
                Abort();
            return;
        }
    }
    TF_Titulo_Receber_Novo *lista = m_editor ? m_editor->Lista : nullptr;
    if (lista) {
        lista->ImprimeVisualiza = visualizar ? QStringLiteral("V") : QStringLiteral("I");
        lista->ImpressaoBoletoDataBase = edtDataBase->Date();
        lista->ImpressaoBoletoJustificativa = mmJustificativa->Text();
        lista->ImpressaoBoletoValorDocumento = rdgValorDocumento->ItemIndex();
    }
    try {
        if (rdgValorDocumento->ItemIndex() == 2) {
            const QVariant original = Valor(QStringLiteral(
                "SELECT data_vencimento_original FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"),
                qint64(SequencialTitulo));
            const TDateTime venc = original.isNull() ? 0 : QDateToDateTime(original.toDate());
            const TDateTime hoje = HojeServidor();
            const TDateTime base = double(Trunc(edtDataBase->Date()));
            if (venc >= hoje && base < venc) {
                MessageDlg(QStringLiteral("A Data Base não pode ser menor que a data de vencimento!"), mtInformation, {mbOK});
                Abort();
            }
            if (venc < hoje && base < hoje) {
                MessageDlg(QStringLiteral("A Data Base não pode ser menor que a data corrente!"), mtInformation, {mbOK});
                Abort();
            }
        }
        QString recusado;
        if (NovoBoletoGerado) {
            erp::boleto::ImprimeBoletoGerado(qint64(SequencialTitulo), visualizar, &recusado);
        } else if (erp::boleto::UsaBoletoWebApi(TipoRemessaTitulo())) {
            // Registered through the web API by the run (value option, base date and
            // justification go with it); the PDF it fetched is opened or printed as it is.
            NovoBoletoGerado = GeraBoleto();
            if (!erp::boleto::ImprimeBoletoGerado(qint64(SequencialTitulo), visualizar, &recusado))
                throw Exception(QStringLiteral("A API de boletos não devolveu o PDF do boleto."));
        } else {
            NovoBoletoGerado = GeraBoleto();
            erp::boleto::ImprimeBoletosGerados({erp::boleto::carregarBoleto(qint64(SequencialTitulo))}, !visualizar,
                                               &recusado);
        }
        erp::boleto::AvisaBoletoNaoEntregue(recusado, visualizar);
        rdgValorDocumento->SetEnabled(false);
        if (lote)
            FechaLote();
    } catch (const std::exception &e) {
        const QString texto = dynamic_cast<const EAbort *>(&e) ? QStringLiteral("Operation aborted")
                                                               : QString::fromUtf8(e.what());
        if (!lote) {
            MessageDlg(texto, mtError, {mbOK});
            Abort();
        }
        TF_Titulo_Receber_Novo::InsereInconsistencia(SequencialTitulo, texto);
        FechaLote();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(TObject *)
{
    if (!B_Envia->Enabled())
        return;
    auto notifica = [this](const QString &falha) {
        const QString arquivo = erp::boleto::carregarBoleto(qint64(SequencialTitulo));
        const erp::boleto::TResultadoNotificacao n =
            erp::boleto::GerarNotificacaoEnvioBoleto(qint64(SequencialTitulo), arquivo, true, false);
        if (n.Resultado && n.Enfileirada)
            MessageDlg(QStringLiteral("Notificação de Envio de E-mail gerado com sucesso!"), mtInformation, {mbOK});
        else
            MessageDlg(falha, mtError, {mbOK});
    };
    if (NovoBoletoGerado) {
        notifica(QStringLiteral("Não foi possível gerar a notificação. Verifique se o email do destinatário para o "
                                "tipo Financeiro está preenchido!"));
        return;
    }
    if (edtDataBase->Date() <= 0) {
        MessageDlg(QStringLiteral("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."), mtWarning, {mbOK});
        return;
    }
    if (mmJustificativa->Text().size() < 10) {
        MessageDlg(QStringLiteral("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."),
                   mtWarning, {mbOK});
        return;
    }
    NovoBoletoGerado = GeraBoleto();
    if (NovoBoletoGerado)
        notifica(QStringLiteral("Falha ao gerar Notificação de Envio de E-mail."));
}
