#include "ConferenciaEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ConferenciaNota.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FechamentoNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_Login_Confirmacao.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QBoxLayout>

namespace {

const char *kDivergencias =
    "SELECT d.id_nota_entrada_divergencia, d.tipo, d.descricao AS ocorrencia, d.valor_a, d.valor_b, d.situacao,\n"
    "       n.situacao AS situacao_nota\n"
    "  FROM erp_mat.nota_entrada_divergencia d\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA";

// Divergences in red, warnings in black.
void PintaDivergencias(TDBGrid *grade)
{
    grade->OnGetCellColors = [grade](TObject *, int linha, TColumn *, TColor &, TColor &fonte) {
        fonte = grade->ValueAt(linha, QStringLiteral("TIPO")).toString() == QLatin1String("O") ? clRed : clBlack;
    };
}

void ColunasDivergencias(TDBGrid *grade)
{
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"TIPO", "Tipo"}, {"OCORRENCIA", "Ocorrência"}, {"VALOR_A", "Valor A"}, {"VALOR_B", "Valor B"}})
        grade->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    grade->SetReadOnly(true);
    PintaDivergencias(grade);
}

}  // namespace

TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Consulta_Divergencia_Detalhe_Novo"));
    SetCaption(QStringLiteral("Detalhes Divergências"));
    Q_Compra.SQL.SetText(QString::fromLatin1(kDivergencias) + QStringLiteral(
        "\n   AND d.situacao <> 'R'\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_ocorr_item oi\n"
        "                    WHERE oi.id_nota_entrada_divergencia = d.id_nota_entrada_divergencia)\n"
        " ORDER BY d.id_nota_entrada_divergencia"));
    DS_Compra.SetDataSet(&Q_Compra);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Compra);
    ColunasDivergencias(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(900, 360);
}

TF_Consulta_Divergencia_Detalhe_Novo::~TF_Consulta_Divergencia_Detalhe_Novo() { DBGrid1->SetDataSource(nullptr); }

void TF_Consulta_Divergencia_Detalhe_Novo::Abre(qint64 nota)
{
    Q_Compra.Close();
    Q_Compra.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(nota);
    Q_Compra.Open();
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    DBGrid1->SetFocus();
}

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Consulta_Divergencia_Baixar"));
    SetCaption(QStringLiteral("Informe uma Justificativa..."));
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    ClientLayout()->addWidget(Memo1, 1);
    resize(520, 220);
}

void TF_Consulta_Divergencia_Baixar::B_OKClick(TObject *)
{
    if (Memo1->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Justificativa inválida !"), mtError, {mbOK});
        Memo1->SetFocus();
        return;
    }
    SetModalResult(mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }

TConferenciaNotaEditor::TConferenciaNotaEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabSheetConferencia =
        new TTabSheet(ed->PageControl1, QStringLiteral("TabSheetConferencia"), QStringLiteral("Con&ferência"));
    auto *v = new QVBoxLayout(TabSheetConferencia);
    auto *botoes = new QHBoxLayout;
    b_baixar = new TSpeedButton(TabSheetConferencia, QStringLiteral("b_baixar"));
    b_baixar->SetCaption(QStringLiteral("&Baixar Divergências"));
    b_baixar->SetHint(QStringLiteral("Baixa as divergências da nota"));
    b_baixar->OnClick = [this](TObject *) { b_baixarClick(); };
    botoes->addWidget(b_baixar);
    botoes->addStretch();
    v->addLayout(botoes);
    Q_Compra.SetName(QStringLiteral("Q_Compra"));
    Q_Compra.SQL.SetText(QString::fromLatin1(kDivergencias) + QStringLiteral(" ORDER BY d.id_nota_entrada_divergencia"));
    DS_Compra.SetDataSet(&Q_Compra);
    view_Compra = new TDBGrid(TabSheetConferencia, QStringLiteral("view_Compra"));
    view_Compra->SetDataSource(&DS_Compra);
    ColunasDivergencias(view_Compra);
    v->addWidget(view_Compra, 1);
    m_grade = view_Compra;
    b_baixar->SetEnabled(false);
}

TConferenciaNotaEditor::~TConferenciaNotaEditor()
{
    // The tab may go first, with the editor's page control.
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

void TConferenciaNotaEditor::AbreDivergencias()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    Q_Compra.Close();
    Q_Compra.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    Q_Compra.Open();
    b_baixar->SetEnabled(h.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("V"));
}

bool TConferenciaNotaEditor::VerificaDivergencia()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    const notaentrada::ResultadoConferencia r = notaentrada::ConfereNota(h.Database(), nota);
    if (r.Livre())
        return true;
    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    h.Refresh();
    h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
    if (!ImportacaoAutomatica) {
        auto *detalhe = CreateForm<TF_Consulta_Divergencia_Detalhe_Novo>(m_ed);
        detalhe->Abre(nota);
        detalhe->ShowModal();
        detalhe->Free();
    }
    m_ed->PageControl1->SetActivePage(TabSheetConferencia);
    AbreDivergencias();
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    return false;
}

void TConferenciaNotaEditor::b_baixarClick()
{
    if (!b_baixar->isEnabled())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    TDatabase *db = h.Database();
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    const qint64 empresa = h.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    // Settling may need a permitted supervisor's login.
    TQuery exige;
    exige.SetDatabaseName(db->DatabaseName());
    exige.SQL.SetText(QStringLiteral(
        "SELECT coalesce(max(permite_baixar_divergencia_ne), 0) FROM erp_mat.parametro_materiais WHERE codigo_empresa = :E"));
    exige.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    exige.Open();
    if (exige.Fields[0]->AsInteger() == 1) {
        auto *login = CreateForm<TF_Login_Confirmacao>(m_ed);
        login->ShowModal();
        const bool conectou = login->conectou;
        const QString usuario = login->current_user;
        login->Free();
        if (!conectou)
            return;
        if (!notaentrada::UsuarioPodeBaixarDivergencias(db, empresa, usuario)) {
            MessageDlg(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\nVerifique em Parâmetros de "
                                      "Materiais, aba Compras, sub-aba Usuários!"),
                       mtWarning, {mbOK});
            return;
        }
    }
    auto *dialogo = CreateForm<TF_Consulta_Divergencia_Baixar>(m_ed);
    const bool ok = dialogo->ShowModal() == mrOk;
    const QString justificativa = dialogo->Memo1->Text();
    dialogo->Free();
    if (!ok)
        return;
    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    try {
        notaentrada::BaixaDivergencias(db, nota, justificativa);
        notaentrada::TFechamentoNota(db).Fecha(nota);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    const QStringList erros = notaentrada::EnviaWebhooksNotaEntrada(db, nota);
    h.Refresh();
    h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    const QString situacao = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    m_ed->ativaDesativaTela(situacao != QLatin1String("F") && situacao != QLatin1String("C") && situacao != QLatin1String("R"));
    m_ed->habilitaDesabilitaCampos();
    AbreDivergencias();
    if (!erros.isEmpty())
        MessageDlg(erros.join(QLatin1Char('\n')) + QStringLiteral("\nA mensagem fica pendente e será enviada novamente."),
                   mtWarning, {mbOK});
}
