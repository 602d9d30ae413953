#include "ConferenciaEditor.h"
#include "ItensOrdemCompra.h"
#include "SituacaoNota.h"
#include "U_ERP_Consultas.h"
#include "DBCtrls.h"

#include "Buttons.h"
#include "Menus.h"
#include "ComCtrls.h"
#include "StdCtrls.h"
#include "ConferenciaNota.h"

#include <initializer_list>
#include <tuple>
#include "RecepcaoFisicaEditor.h"
#include "CustoMedioNota.h"
#include "ConsultaChaveSefaz.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "FechamentoNota.h"
#include "VerificacoesFechamento.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_Login_Confirmacao.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "ExtCtrls.h"
#include "OrdemCompraNota.h"
#include "U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include <QBoxLayout>

namespace {

const char *kDivergencias =
    "SELECT d.id_nota_entrada_divergencia, d.tipo, d.descricao AS ocorrencia, d.valor_a, d.valor_b,\n"
    "       d.situacao AS situacao_divergencia, n.situacao AS situacao_nota,\n"
    "       CASE WHEN n.situacao IN ('F', 'C', 'R') THEN 'R' ELSE 'P' END::varchar(1) AS situacao\n"
    "  FROM erp_mat.nota_entrada_divergencia d\n"
    "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
    " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA";

// Divergences in red, warnings in black.
void PintaDivergencias(TDBGrid *grade)
{
    grade->OnGetCellColors = [grade](TObject *, int linha, TColumn *, TColor &fundo, TColor &fonte) {
        if (linha == grade->Row()) {
            fundo = RGB(10, 36, 106);
            fonte = clWhite;
            return;
        }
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
    {
        auto *gb = new TGroupBox(TabSheetConferencia, QStringLiteral("gbOrdensCompraEntregues"), QStringLiteral("Ordem Compra"));
        auto *gv = new QVBoxLayout(gb);
        auto *bo = new QHBoxLayout;
        b_add_ordem = new TSpeedButton(gb, QStringLiteral("b_add_ordem"));
        b_add_ordem->SetCaption(QStringLiteral("Adiciona"));
        b_exclui_ordem = new TSpeedButton(gb, QStringLiteral("b_exclui_ordem"));
        b_exclui_ordem->SetCaption(QStringLiteral("Exclui"));
        bo->addWidget(b_add_ordem);
        bo->addWidget(b_exclui_ordem);
        bo->addStretch();
        gv->addLayout(bo);
        Q_Ordem_Compra_Entregue.SetName(QStringLiteral("Q_Ordem_Compra_Entregue"));
        Q_Ordem_Compra_Entregue.SQL.SetText(QStringLiteral(
            "SELECT oce.ano_ordem_compra, oce.numero_ordem_compra, oc.numero_ordem, oc.codigo_empenho, oc.data_emissao,\n"
            "       oc.valor_total, left(coalesce((SELECT string_agg(fp.descricao, ', ' ORDER BY pc.data_vencimento)\n"
            "                                        FROM erp_mat.pagamento_compra pc\n"
            "                                        JOIN erp_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = pc.codigo_forma_pagamento\n"
            "                                       WHERE pc.codigo_fornecedor = oc.codigo_fornecedor\n"
            "                                         AND pc.numero_processo = oc.numero_processo), ''), 40) AS prazo_pagamento\n"
            "  FROM erp_mat.ordem_compra_entregue oce\n"
            "  LEFT JOIN erp_mat.ordem_compra oc ON oc.ano_ordem_compra = oce.ano_ordem_compra\n"
            "                                   AND oc.numero_ordem_compra = oce.numero_ordem_compra\n"
            " WHERE oce.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
            " ORDER BY oce.ano_ordem_compra, oce.numero_ordem_compra"));
        DS_Ordem_Compra_Entregue.SetDataSet(&Q_Ordem_Compra_Entregue);
        view_Ordem_Compra = new TDBGrid(gb, QStringLiteral("view_Ordem_Compra"));
        view_Ordem_Compra->SetDataSource(&DS_Ordem_Compra_Entregue);
        view_Ordem_Compra->SetReadOnly(true);
        for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
                 {"ANO_ORDEM_COMPRA", "Ano"}, {"NUMERO_ORDEM_COMPRA", "Número"}, {"NUMERO_ORDEM", "Documento"},
                 {"CODIGO_EMPENHO", "Conta Contábil"}, {"PRAZO_PAGAMENTO", "Prazo Pagamento"}})
            view_Ordem_Compra->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
        view_Ordem_Compra->setMaximumHeight(130);
        gv->addWidget(view_Ordem_Compra);
        m_gradeOrdens = view_Ordem_Compra;
        v->addWidget(gb);
        b_add_ordem->OnClick = [this](TObject *) { b_add_ordemClick(); };
        b_exclui_ordem->OnClick = [this](TObject *) { b_exclui_ordemClick(); };
    }
    auto *botoes = new QHBoxLayout;
    b_baixar = new TSpeedButton(TabSheetConferencia, QStringLiteral("b_baixar"));
    b_baixar->SetCaption(QStringLiteral("&Baixar Divergências"));
    b_baixar->SetHint(QStringLiteral("Baixa as divergências da nota"));
    b_baixar->OnClick = [this](TObject *) { b_baixarClick(); };
    botoes->addWidget(b_baixar);
    b_reabrir = new TSpeedButton(TabSheetConferencia, QStringLiteral("b_reabrir"));
    b_reabrir->SetCaption(QStringLiteral("Rea&brir Divergências"));
    b_reabrir->SetHint(QStringLiteral("Liberar alteração nota"));
    b_reabrir->OnClick = [this](TObject *) { b_reabrirClick(); };
    botoes->addWidget(b_reabrir);
    b_EnviarAnalise = new TSpeedButton(TabSheetConferencia, QStringLiteral("b_EnviarAnalise"));
    b_EnviarAnalise->SetCaption(QStringLiteral("Enviar para Análise"));
    b_EnviarAnalise->OnClick = [this](TObject *) { b_EnviarAnaliseClick(); };
    botoes->addWidget(b_EnviarAnalise);
    lbWorkflow = new TLabel(TabSheetConferencia, QStringLiteral("lbWorkflow"), QString());
    botoes->addWidget(lbWorkflow);
    botoes->addStretch();
    v->addLayout(botoes);
    // Who settled the divergences directly, when, and why.
    Panel36 = new QWidget(TabSheetConferencia);
    Panel36->setObjectName(QStringLiteral("Panel36"));
    auto *baixa = new QHBoxLayout(Panel36);
    baixa->setContentsMargins(0, 0, 0, 0);
    for (const auto &[nome, rotulo, campo] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"DBTextDataBaixa", "Data da Baixa", "DATA_BAIXA_DIVERGENCIA"},
             {"DBTextUsuarioBaixa", "Usuário", "USUARIO_BAIXA_DIVERGENCIA"},
             {"DBTextJustificativaBaixa", "Justificativa", "JUSTIFICATIVA_BAIXA_DIVERGEN"}}) {
        baixa->addWidget(new TLabel(Panel36, QString(), QString::fromUtf8(rotulo)));
        auto *t = new TDBText(Panel36, QString::fromLatin1(nome));
        t->SetDataSource(&m_ed->Lista->DS_Nota_Entrada);
        t->SetDataField(QString::fromLatin1(campo));
        t->setMinimumWidth(90);
        baixa->addWidget(t, QLatin1String(campo) == QLatin1String("JUSTIFICATIVA_BAIXA_DIVERGEN") ? 1 : 0);
    }
    v->addWidget(Panel36);
    pnlWorkflow = new QWidget(TabSheetConferencia);
    pnlWorkflow->setObjectName(QStringLiteral("pnlWorkflow"));
    {
        auto *w = new QHBoxLayout(pnlWorkflow);
        w->setContentsMargins(0, 0, 0, 0);
        auto valor = [&](const char *rotulo, const char *nome) {
            w->addWidget(new TLabel(pnlWorkflow, QString(), QString::fromUtf8(rotulo)));
            auto *l = new TLabel(pnlWorkflow, QString::fromLatin1(nome), QString());
            l->setMinimumWidth(90);
            w->addWidget(l);
            return l;
        };
        lblWorkflowData = valor("Data", "lblWorkflowData");
        lblWorkflowUsuario = valor("Usuário", "lblWorkflowUsuario");
        lblWorkflowSituacao = valor("Situação", "lblWorkflowSituacao");
        lblWorkflowJustificativa = valor("Justificativa", "lblWorkflowJustificativa");
        w->addStretch(1);
    }
    pnlWorkflow->setVisible(false);
    v->addWidget(pnlWorkflow);
    // Through the purchasing console the invoice's grid lists only the divergences not sent yet.
    Q_Compra.SetName(QStringLiteral("Q_Compra"));
    Q_Compra.SQL.SetText(QString::fromLatin1(kDivergencias) + QStringLiteral(
        "\n   AND (:CONSOLE = 0 OR NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_ocorr_item oi\n"
        "                                   WHERE oi.id_nota_entrada_divergencia = d.id_nota_entrada_divergencia))\n"
        " ORDER BY d.id_nota_entrada_divergencia"));
    DS_Compra.SetDataSet(&Q_Compra);
    pgcConferencia = new TPageControl(TabSheetConferencia, QStringLiteral("pgcConferencia"));
    tbsDivergenciaNota = new TTabSheet(pgcConferencia, QStringLiteral("tbsDivergenciaNota"), QStringLiteral("Divergências Nota"));
    tbsDivergenciaCompra =
        new TTabSheet(pgcConferencia, QStringLiteral("tbsDivergenciaCompra"), QStringLiteral("Divergências Compra"));
    tbsDivergenciaResolvida =
        new TTabSheet(pgcConferencia, QStringLiteral("tbsDivergenciaResolvida"), QStringLiteral("Divergências Resolvidas"));
    view_Compra = new TDBGrid(tbsDivergenciaNota, QStringLiteral("view_Compra"));
    view_Compra->SetDataSource(&DS_Compra);
    ColunasDivergencias(view_Compra);
    (new QVBoxLayout(tbsDivergenciaNota))->addWidget(view_Compra);
    m_grade = view_Compra;
    // Sent to purchasing, their occurrence not resolved yet.
    Q_DivergenciaCompra.SetName(QStringLiteral("Q_DivergenciaCompra"));
    Q_DivergenciaCompra.SQL.SetText(QStringLiteral(
        "SELECT d.id_nota_entrada_divergencia, d.tipo, d.descricao AS ocorrencia, d.valor_a, d.valor_b,\n"
        "       n.situacao AS situacao_nota, oi.id_nota_entrada_ocorrencia,\n"
        "       (CASE o.situacao WHEN 'A' THEN 'Aguardando Aprovação' WHEN 'R' THEN 'Resolvida' ELSE 'Pendente' END)::varchar(30)\n"
        "         AS descricao_situacao,\n"
        "       (CASE WHEN n.situacao IN ('F', 'C', 'R') OR oi.situacao = 'A' THEN 'R' ELSE 'P' END)::varchar(1) AS situacao\n"
        "  FROM erp_mat.nota_entrada_divergencia d\n"
        "  JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
        "  JOIN erp_mat.nota_entrada_ocorr_item oi ON oi.id_nota_entrada_divergencia = d.id_nota_entrada_divergencia\n"
        "  LEFT JOIN erp_mat.nota_entrada_ocorrencia o ON o.id_nota_entrada_ocorrencia = oi.id_nota_entrada_ocorrencia\n"
        " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(o.situacao, 'P') <> 'R'\n"
        " ORDER BY d.id_nota_entrada_divergencia"));
    DS_DivergenciaCompra.SetDataSet(&Q_DivergenciaCompra);
    view_DivergenciaCompra = new TDBGrid(tbsDivergenciaCompra, QStringLiteral("view_DivergenciaCompra"));
    view_DivergenciaCompra->SetDataSource(&DS_DivergenciaCompra);
    ColunasDivergencias(view_DivergenciaCompra);
    view_DivergenciaCompra->AddColumn(QStringLiteral("ID_NOTA_ENTRADA_OCORRENCIA"), QStringLiteral("ID Ocorrência:"));
    view_DivergenciaCompra->AddColumn(QStringLiteral("DESCRICAO_SITUACAO"), QStringLiteral("Situação"));
    (new QVBoxLayout(tbsDivergenciaCompra))->addWidget(view_DivergenciaCompra);
    // The occurrence items of the invoice's divergences whose occurrence was resolved.
    Q_ItensOcorencias.SetName(QStringLiteral("Q_ItensOcorencias"));
    Q_ItensOcorencias.SQL.SetText(QStringLiteral(
        "SELECT oi.id_nota_entrada_ocorrencia, oc.descricao AS ocorrencia, oi.justificativa, oi.usuario_criacao,\n"
        "       oi.data_criacao, oi.usuario_aprovacao, oi.data_aprovacao, oi.id_nota_entrada_divergencia,\n"
        "       (CASE oi.tipo_divergencia WHEN 'NO' THEN 'Nota Entrada x Ordem Compra' WHEN 'NF' THEN 'Nota Entrada x Físico' END)\n"
        "         ::varchar(40) AS tipo_divergencia, d.descricao,\n"
        "       (CASE oi.situacao WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação' WHEN 'A' THEN 'Aprovada'\n"
        "                         WHEN 'R' THEN 'Reprovada' END)::varchar(30) AS situacao\n"
        "  FROM erp_mat.nota_entrada_ocorr_item oi\n"
        "  JOIN erp_mat.nota_entrada_divergencia d ON d.id_nota_entrada_divergencia = oi.id_nota_entrada_divergencia\n"
        "  JOIN erp_mat.nota_entrada_ocorrencia o ON o.id_nota_entrada_ocorrencia = oi.id_nota_entrada_ocorrencia AND o.situacao = 'R'\n"
        "  LEFT JOIN erp_mat.ocorrencias_compras oc ON oc.id_ocorrencias_compras = oi.id_ocorrencias_compras\n"
        " WHERE d.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY oi.id_nota_entrada_ocorrencia, oi.id_nota_entrada_ocorr_item"));
    DS_ItensOcorencias.SetDataSet(&Q_ItensOcorencias);
    view_ItensOcorencias = new TDBGrid(tbsDivergenciaResolvida, QStringLiteral("view_ItensOcorencias"));
    view_ItensOcorencias->SetDataSource(&DS_ItensOcorencias);
    view_ItensOcorencias->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"OCORRENCIA", "Ocorrência"}, {"JUSTIFICATIVA", "Justificativa"}, {"USUARIO_CRIACAO", "Usuário"},
             {"DATA_CRIACAO", "Data"}, {"USUARIO_APROVACAO", "Usuário"}, {"DATA_APROVACAO", "Data"},
             {"ID_NOTA_ENTRADA_DIVERGENCIA", "Divergência"}, {"TIPO_DIVERGENCIA", "Tipo"}, {"DESCRICAO", "Descrição"},
             {"SITUACAO", "Situação"}})
        view_ItensOcorencias->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    (new QVBoxLayout(tbsDivergenciaResolvida))->addWidget(view_ItensOcorencias);
    m_gradeCompra = view_DivergenciaCompra;
    m_gradeResolvidas = view_ItensOcorencias;
    pgcConferencia->OnChange = [this](TObject *) { pgcConferenciaChange(); };
    v->addWidget(pgcConferencia, 1);
    Recepcao = new TRecepcaoFisicaEditor(ed, TabSheetConferencia);
    v->addWidget(Recepcao->gbRecepcaoFisica, 1);
    b_baixar->SetEnabled(false);
}

TConferenciaNotaEditor::~TConferenciaNotaEditor()
{
    // The tab may go first, with the editor's page control.
    if (m_grade)
        m_grade->SetDataSource(nullptr);
    if (m_gradeOrdens)
        m_gradeOrdens->SetDataSource(nullptr);
    if (m_gradeCompra)
        m_gradeCompra->SetDataSource(nullptr);
    if (m_gradeResolvidas)
        m_gradeResolvidas->SetDataSource(nullptr);
}

int TConferenciaNotaEditor::UtilizaConsoleDivergencia() const
{
    return RetornaCampo(QStringLiteral("erp_mat.nota_entrada_parametros"), QStringLiteral("utiliza_console_divergencia"),
                        QStringLiteral("codigo_empresa"),
                        m_ed->H("CODIGO_EMPRESA")->AsVariant())
        .toInt();
}

void TConferenciaNotaEditor::TabSheetConferenciaShow()
{
    const bool console = UtilizaConsoleDivergencia() == 1;
    tbsDivergenciaCompra->SetTabVisible(console);
    tbsDivergenciaResolvida->SetTabVisible(console);
    if (!console)
        pgcConferencia->SetActivePage(tbsDivergenciaNota);
}

void TConferenciaNotaEditor::pgcConferenciaChange()
{
    Q_Compra.SetFiltered(false);
    if (UtilizaConsoleDivergencia() != 1)
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    auto reabre = [nota](TQuery &q) {
        q.Close();
        q.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(nota);
        q.Open();
    };
    TTabSheet *ativa = pgcConferencia->ActivePage();
    if (ativa == tbsDivergenciaNota) {
        AbreDivergencias();
    } else if (ativa == tbsDivergenciaCompra) {
        reabre(Q_DivergenciaCompra);
        // The invoice's own grid keeps the divergences still pending.
        Q_Compra.SetFilter(QStringLiteral("SITUACAO = 'P'"));
        Q_Compra.SetFiltered(true);
        b_EnviarAnalise->SetCaption(h.FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("O")
                                        ? QStringLiteral("Desfazer Envio")
                                        : QStringLiteral("Enviar para Análise"));
        b_EnviarAnalise->SetEnabled(!Q_DivergenciaCompra.IsEmpty());
    } else if (ativa == tbsDivergenciaResolvida) {
        reabre(Q_ItensOcorencias);
    }
}

void TConferenciaNotaEditor::AbreOrdensCompra()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    Q_Ordem_Compra_Entregue.Close();
    Q_Ordem_Compra_Entregue.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    Q_Ordem_Compra_Entregue.Open();
    const QString s = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool livre = !notaentrada::SituacaoTravaNota(s);
    b_add_ordem->SetEnabled(livre);
    b_exclui_ordem->SetEnabled(livre && !Q_Ordem_Compra_Entregue.IsEmpty());
}

void TConferenciaNotaEditor::b_add_ordemClick()
{
    if (!b_add_ordem->isEnabled())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!m_ed->Q_Item_Entrada.Active())
        m_ed->AbreItens();
    if (!m_ed->Q_Item_Entrada.IsEmpty() &&
        MessageDlg(QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    m_ed->Grava();
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    TQuery permite;
    permite.SetDatabaseName(h.Database()->DatabaseName());
    permite.SQL.SetText(QStringLiteral(
        "SELECT coalesce(max(permite_varias_ordens_compra), 0) FROM erp_mat.nota_entrada_parametros WHERE codigo_empresa = :E"));
    permite.ParamByName(QStringLiteral("E"))->SetAsLargeInt(h.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    permite.Open();
    if (permite.Fields[0]->AsInteger() == 0 && Q_Ordem_Compra_Entregue.Active() && !Q_Ordem_Compra_Entregue.IsEmpty()) {
        MessageDlg(QStringLiteral("Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias "
                                  "Ordens de Compra para a mesma nota fiscal. Por favor verifique."),
                   mtError, {mbOK});
        return;
    }
    auto *dialogo = CreateForm<TF_Nota_Entrada_Detalhe_Ordem_Novo>(m_ed);
    dialogo->SequencialNotaEntrada = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    dialogo->Banco = h.Database();
    const bool vinculou = dialogo->ShowModal() == mrOk;
    const notaentrada::OrdemCompra ordem = dialogo->Vinculada;
    dialogo->Free();
    AbreOrdensCompra();
    if (vinculou && RetornaConfiguracao(QStringLiteral("GERAR_ITEM_ENTRADA")).toInt() == 1 && m_ed->TabSheetItens->TabVisible()) {
        // The invoice takes the order's items and the linked orders' totals.
        const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
        notaentrada::GeraItensOrdemCompra(h.Database(), nota, ordem.ano, ordem.numero);
        m_ed->AbreItens();
        const notaentrada::TotaisOrdens t = notaentrada::TotaisDasOrdens(h.Database(), nota);
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
        h.FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->SetAsCurrency(t.produtos);
        h.FieldByName(QStringLiteral("VALOR_SERVICO"))->SetAsCurrency(t.servicos);
        h.FieldByName(QStringLiteral("VALOR_IPI"))->SetAsCurrency(t.ipi);
        const bool comValor = t.servicos > Currency();
        if ((t.descontos > Currency() && t.produtos > Currency()) || comValor) {
            h.FieldByName(QStringLiteral("DESCONTOS"))->SetAsCurrency(t.descontos);
            if (m_ed->DBEdit_Descontos->OnExit)
                m_ed->DBEdit_Descontos->OnExit(m_ed->DBEdit_Descontos);
        }
        if ((t.acrescimos > Currency() && t.produtos > Currency()) || comValor) {
            h.FieldByName(QStringLiteral("DESPESAS_ACESSORIAS"))->SetAsCurrency(t.acrescimos);
            if (m_ed->DBEdit_Despesas->OnExit)
                m_ed->DBEdit_Despesas->OnExit(m_ed->DBEdit_Despesas);
        }
    }
    if (vinculou) {
        m_ed->PesoNota();
        for (TDBEdit *e : {m_ed->DBEdit_TotalProdutos, m_ed->DBEdit_ValorServico})
            if (e->OnExit)
                e->OnExit(e);
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
        m_ed->Grava();
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
    }
    if (m_ed->HistoricoOC)
        m_ed->HistoricoOC->ExibeHistoricoOC();
}

void TConferenciaNotaEditor::b_exclui_ordemClick()
{
    if (!b_exclui_ordem->isEnabled() || Q_Ordem_Compra_Entregue.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    notaentrada::DesvinculaOrdemCompra(h.Database(), h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt(),
                                       Q_Ordem_Compra_Entregue.FieldByName(QStringLiteral("ANO_ORDEM_COMPRA"))->AsInteger(),
                                       Q_Ordem_Compra_Entregue.FieldByName(QStringLiteral("NUMERO_ORDEM_COMPRA"))->AsInteger());
    AbreOrdensCompra();
}

void TConferenciaNotaEditor::AbreDivergencias()
{
    AbreOrdensCompra();
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    Q_Compra.Close();
    Q_Compra.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    Q_Compra.ParamByName(QStringLiteral("CONSOLE"))->SetAsInteger(UtilizaConsoleDivergencia() == 1 ? 1 : 0);
    Q_Compra.Open();
    Recepcao->Abre();
    const QString situacao = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    b_baixar->SetEnabled(situacao == QLatin1String("V"));
    b_EnviarAnalise->SetCaption(situacao == QLatin1String("O") ? QStringLiteral("Desfazer Envio")
                                                               : QStringLiteral("Enviar para Análise"));
    b_EnviarAnalise->SetEnabled(situacao == QLatin1String("O") || situacao == QLatin1String("D") ||
                                situacao == QLatin1String("V"));
    verificaWorkflow();
}

void TConferenciaNotaEditor::verificaWorkflow()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    const bool workflow = notaentrada::FormaBaixarDivergencia(h.Database(),
                                                             h.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()) != 0;
    b_reabrir->setVisible(workflow);
    lbWorkflow->setVisible(workflow);
    pnlWorkflow->setVisible(workflow);
    b_reabrir->SetEnabled(false);
    if (!workflow)
        return;
    const QString estado = notaentrada::SituacaoWorkflow(h.Database(), nota);
    lbWorkflow->SetCaption(estado.isEmpty() ? QString() : QStringLiteral("Workflow: ") + estado);
    {
        TQuery w;
        w.SetDatabaseName(h.Database()->DatabaseName());
        w.SQL.SetText(QStringLiteral("SELECT to_char(data, 'DD/MM/YYYY HH24:MI'), usuario, justificativa\n"
                                     "  FROM erp_mat.aprovacao_divergencia_workflow WHERE sequencial_nota_entrada = :N\n"
                                     " ORDER BY id_aprovacao_diverg_workflow DESC LIMIT 1"));
        w.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
        w.Open();
        lblWorkflowData->SetCaption(w.IsEmpty() ? QString() : w.Fields[0]->AsString());
        lblWorkflowUsuario->SetCaption(w.IsEmpty() ? QString() : w.Fields[1]->AsString());
        lblWorkflowSituacao->SetCaption(estado);
        lblWorkflowJustificativa->SetCaption(w.IsEmpty() ? QString() : w.Fields[2]->AsString());
    }
    if (m_ed->b_conferir_nota_Caption() != QLatin1String("&Fechar Nota"))
        return;
    if (estado == QLatin1String("Pendente") || estado == QLatin1String("Vistado")) {
        // A request under way: only reopening the divergences is left.
        m_ed->ativaDesativaTela(false);
        m_ed->b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
        m_ed->b_conferir_nota->SetEnabled(false);
        b_baixar->SetEnabled(false);
        b_EnviarAnalise->SetEnabled(false);
        b_reabrir->SetEnabled(true);
        m_ed->FecharNota1->SetEnabled(false);
        m_ed->BaixarDivergncias1->SetEnabled(false);
        m_ed->ReabrirDivergncias1->SetEnabled(true);
    } else {
        m_ed->b_conferir_nota->SetEnabled(h.FieldByName(QStringLiteral("SITUACAO"))->AsString() != QLatin1String("O"));
    }
}

void TConferenciaNotaEditor::b_reabrirClick()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    notaentrada::ConfereNota(h.Database(), nota);
    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    h.Refresh();
    h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
    const QString s = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const QString estado = notaentrada::SituacaoWorkflow(h.Database(), nota);
    if (estado != QLatin1String("Pendente") && estado != QLatin1String("Vistado"))
        m_ed->ativaDesativaTela(s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R"));
    AbreDivergencias();
}

void TConferenciaNotaEditor::b_EnviarAnaliseClick()
{
    if (!b_EnviarAnalise->isEnabled())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    const bool enviar = b_EnviarAnalise->Caption() == QStringLiteral("Enviar para Análise");
    if (MessageDlg(enviar ? QStringLiteral("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?")
                          : QStringLiteral("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para "
                                           "Análise?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    try {
        if (enviar)
            notaentrada::EnviaParaAnalise(h.Database(), nota);
        else
            notaentrada::DesfazEnvioAnalise(h.Database(), nota);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    h.Refresh();
    h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
    // Under analysis the invoice is locked; the conference tab stays usable.
    m_ed->ativaDesativaTela(!enviar);
    m_ed->b_conferir_nota->SetCaption(QStringLiteral("&Fechar Nota"));
    m_ed->b_conferir_nota->SetEnabled(!enviar);
    AbreDivergencias();
}

bool TConferenciaNotaEditor::VerificaDivergencia()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    const qint64 nota = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    // The key's situation at the tax authority first (and its confirmation once).
    Conferida = false;
    const QString sefaz = notaentrada::VerificaSituacaoFechamento(h.Database(), nota);
    if (!sefaz.isEmpty()) {
        if (ImportacaoAutomatica)
            throw Exception(sefaz);
        MessageDlg(sefaz, mtError, {mbOK});
        return false;
    }
    // An imported invoice has its items' unit costs worked out again first; a failure there
    // counts as a warning.
    const bool custoFalhou = notaentrada::AtualizaCustoNotaImportada(m_ed);
    Conferida = true;
    notaentrada::ResultadoConferencia r = notaentrada::ConfereNota(h.Database(), nota);
    if (custoFalhou && r.Livre())
        r = notaentrada::RegistraAdvertenciaCusto(h.Database(), nota);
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
    m_ed->EnviaWebHooks = QStringLiteral("N");
    // Before anyone logs in or justifies: what the reception keeps open cannot be settled here.
    if (notaentrada::RecepcaoFisicaImpedeBaixa(db, nota)) {
        MessageDlg(QString::fromUtf8(notaentrada::kRecepcaoNaoBaixa), mtWarning, {mbOK});
        return;
    }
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
    // Through the workflow the justification becomes an approval request.
    if (notaentrada::FormaBaixarDivergencia(db, empresa) != 0) {
        try {
            notaentrada::SolicitaAprovacaoDivergencias(db, nota, justificativa);
        } catch (const Exception &e) {
            MessageDlg(e.Message(), mtInformation, {mbOK});
            return;
        }
        if (h.State() == dsEdit || h.State() == dsInsert)
            h.Cancel();
        h.Refresh();
        h.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota);
        AbreDivergencias();
        return;
    }
    if (h.State() == dsEdit || h.State() == dsInsert)
        h.Cancel();
    if (!notaentrada::ConfirmaFechamentoCancelamentoInformado(db, nota))
        return;
    try {
        notaentrada::BaixaDivergencias(db, nota, justificativa);
        notaentrada::TFechamentoNota fechamento(db);
        fechamento.CancelamentoInformadoConfirmado = true;
        fechamento.Fecha(nota);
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
