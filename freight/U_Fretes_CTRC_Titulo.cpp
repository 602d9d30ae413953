#include "U_Fretes_CTRC_Titulo.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Fretes_CTRC.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(QObject *AOwner, TF_Fretes_CTRC *lista, const frete::RegraTitulo &regra)
    : TFilter(AOwner), Lista(lista), Regra(regra)
{
    SetName(QStringLiteral("F_Fretes_CTRC_Titulo"));
    SetCaption(U("Informações para o Título"));
    Q_Parametro_Receber.SQL.SetText(QStringLiteral(
        "SELECT objeto_custo_receber_frete, especie_cobranca_frete, empenho_receber_de_frete, empenho_receber_fe_frete,\n"
        "       empenho_frete FROM erp_ven.parametros WHERE codigo_empresa = :EMPRESA"));
    Q_FreteCTRC.SQL.SetText(QStringLiteral(
        "SELECT er.codigo_regiao_uf AS regiao_remetente, ed.codigo_regiao_uf AS regiao_destinatario\n"
        "  FROM erp_pec.frete_ctrc f\n"
        "  JOIN erp_ven.entidade r ON r.id_entidade = f.id_entidade_remetente\n"
        "  LEFT JOIN erp_mat.estado er ON er.uf = r.uf\n"
        "  JOIN erp_ven.entidade d ON d.id_entidade = f.id_entidade_destinatario\n"
        "  LEFT JOIN erp_mat.estado ed ON ed.uf = d.uf\n"
        " WHERE f.id_frete_ctrc = :P_ID_FRETE_CTRC"));
    Q_NaturezaCarga.SQL.SetText(QStringLiteral(
        "SELECT inclui_titulo_pagar, codigo_empenho_pagar, codigo_empenho_receber, objeto_custo_pagar, objeto_custo_receber\n"
        "  FROM erp_pec.natureza_carga WHERE id_natureza_carga = :ID"));

    auto edit = [this](QFormLayout *f, TEdit *&e, TLabel *&l, const char *nome, const QString &rotulo,
                       TLabel **legenda = nullptr) {
        e = new TEdit(this, QString::fromLatin1(nome));
        l = new TLabel(this, QStringLiteral("Lbl") + QString::fromLatin1(nome));
        auto *linha = new QHBoxLayout;
        linha->addWidget(e);
        linha->addWidget(l, 1);
        auto *titulo = new TLabel(this, QStringLiteral("Label") + QString::fromLatin1(nome), rotulo);
        if (legenda)
            *legenda = titulo;
        f->addRow(titulo, linha);
    };
    Panel1 = new TGroupBox(this, QStringLiteral("Panel1"));
    Panel1->SetCaption(U("Título a Pagar"));
    auto *f1 = new QFormLayout(Panel1);
    edit(f1, Edit5, LblEdit5, "Edit5", U("Conta Contábil"));
    edit(f1, Edit1, LblEdit1, "Edit1", QStringLiteral("Objeto de Custo"));
    Memo1 = new TMemo(this, QStringLiteral("Memo1"));
    Memo1->SetMaxLength(1024);
    f1->addRow(U("Observação"), Memo1);
    Vencimento_Pagar = new TDateEdit(this, QStringLiteral("Vencimento_Pagar"));
    LabelVencimentoPagar = new TLabel(this, QStringLiteral("LabelVencimentoPagar"), QStringLiteral("Vencimento"));
    f1->addRow(LabelVencimentoPagar, Vencimento_Pagar);
    ClientLayout()->addWidget(Panel1);

    Panel2 = new TGroupBox(this, QStringLiteral("Panel2"));
    Panel2->SetCaption(U("Título a Receber"));
    auto *f2 = new QFormLayout(Panel2);
    edit(f2, Edit4, LblEdit4, "Edit4", U("Conta Contábil"), &LabelConta4);
    edit(f2, Edit2, LblEdit2, "Edit2", QStringLiteral("Objeto de Custo"));
    edit(f2, Edit3, LblEdit3, "Edit3", U("Espécie Cobrança"));
    Vencimento_Receber = new TDateEdit(this, QStringLiteral("Vencimento_Receber"));
    f2->addRow(QStringLiteral("Vencimento"), Vencimento_Receber);
    Memo2 = new TMemo(this, QStringLiteral("Memo2"));
    Memo2->SetMaxLength(1024);
    f2->addRow(U("Observação"), Memo2);
    ClientLayout()->addWidget(Panel2);

    Edit1->OnExit = [this](TObject *) { ObjetoCustoExit(Edit1, LblEdit1); };
    Edit2->OnExit = [this](TObject *) { ObjetoCustoExit(Edit2, LblEdit2); };
    Edit3->OnExit = [this](TObject *) { EspecieExit(); };
    Edit4->OnExit = [this](TObject *) { EmpenhoExit(Edit4, LblEdit4); };
    Edit5->OnExit = [this](TObject *) { EmpenhoExit(Edit5, LblEdit5); };
    Vencimento_Pagar->OnExit = [this](TObject *) { VencimentoExit(Vencimento_Pagar); };
    Vencimento_Receber->OnExit = [this](TObject *) { VencimentoExit(Vencimento_Receber); };
    OnShow = Handler(this, &TF_Fretes_CTRC_Titulo::FormShow);
}

bool TF_Fretes_CTRC_Titulo::IncluiTituloPagar()
{
    return Q_NaturezaCarga.Active() && !Q_NaturezaCarga.IsEmpty()
        && Q_NaturezaCarga.FieldByName(QStringLiteral("INCLUI_TITULO_PAGAR"))->AsInteger() == 1;
}

void TF_Fretes_CTRC_Titulo::FormShow(TObject *)
{
    plano_contas_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    if (LabelConta4)
        LabelConta4->SetCaption(plano_contas_unificado == 1 ? U("Conta Contábil") : QStringLiteral("Empenho"));
    const int empresa = Lista->Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger();
    Q_Parametro_Receber.Close();
    Q_Parametro_Receber.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(empresa);
    Q_Parametro_Receber.Open();
    if (!Q_Parametro_Receber.IsEmpty()) {
        Edit2->SetText(Q_Parametro_Receber.FieldByName(QStringLiteral("OBJETO_CUSTO_RECEBER_FRETE"))->AsString());
        Edit3->SetText(Q_Parametro_Receber.FieldByName(QStringLiteral("ESPECIE_COBRANCA_FRETE"))->AsString());
        Vencimento_Receber->SetDate(Lista->vencimento_receber);
        Edit5->SetText(Q_Parametro_Receber.FieldByName(QStringLiteral("EMPENHO_FRETE"))->AsString());
        Q_FreteCTRC.Close();
        Q_FreteCTRC.ParamByName(QStringLiteral("P_ID_FRETE_CTRC"))
            ->SetAsLargeInt(Lista->Q_Fretes.FieldByName(QStringLiteral("ID_FRETE_CTRC"))->AsLargeInt());
        Q_FreteCTRC.Open();
        if (!Q_FreteCTRC.IsEmpty())
            Edit4->SetText(Q_Parametro_Receber
                               .FieldByName(Q_FreteCTRC.FieldByName(QStringLiteral("REGIAO_REMETENTE"))->AsString() == QLatin1String("DE")
                                                ? QStringLiteral("EMPENHO_RECEBER_DE_FRETE")
                                                : QStringLiteral("EMPENHO_RECEBER_FE_FRETE"))
                               ->AsString());
    }
    // Values the cargo nature fixes override the parameters and are locked.
    Q_NaturezaCarga.Close();
    Q_NaturezaCarga.ParamByName(QStringLiteral("ID"))
        ->SetAsLargeInt(Lista->Q_Fretes.FieldByName(QStringLiteral("ID_NATUREZA_CARGA"))->AsLargeInt());
    Q_NaturezaCarga.Open();
    const std::pair<const char *, TEdit *> fixos[] = {{"CODIGO_EMPENHO_PAGAR", Edit5},
                                                      {"OBJETO_CUSTO_PAGAR", Edit1},
                                                      {"CODIGO_EMPENHO_RECEBER", Edit4},
                                                      {"OBJETO_CUSTO_RECEBER", Edit2}};
    for (const auto &[coluna, campo] : fixos) {
        const QString v = Q_NaturezaCarga.IsEmpty() ? QString()
                                                     : Q_NaturezaCarga.FieldByName(QString::fromLatin1(coluna))->AsString().trimmed();
        if (!v.isEmpty())
            campo->SetText(v);
        campo->SetEnabled(v.isEmpty());
    }
    ObjetoCustoExit(Edit1, LblEdit1);
    ObjetoCustoExit(Edit2, LblEdit2);
    EspecieExit();
    EmpenhoExit(Edit4, LblEdit4);
    EmpenhoExit(Edit5, LblEdit5);

    // Which sides are asked for.
    if (Regra.gerarTitulo || Regra.coligada) {
        Panel1->SetVisible(IncluiTituloPagar());
        if (Regra.gerarTitulo) {
            Panel2->SetVisible(true);
            Vencimento_Pagar->SetVisible(true);
            LabelVencimentoPagar->SetVisible(true);
            Vencimento_Pagar->SetDate(Lista->vencimento_pagar);
            Panel1->SetCaption(U("Título a Pagar"));
        } else {
            Panel2->SetVisible(false);
            Vencimento_Pagar->SetVisible(false);
            LabelVencimentoPagar->SetVisible(false);
            Panel1->SetCaption(QStringLiteral("Nota de Entrada"));
        }
    }
    if (Regra.terceiros) {
        Panel1->SetVisible(false);
        Panel2->SetVisible(true);
    }
}

void TF_Fretes_CTRC_Titulo::B_OKClick(TObject *)
{
    Lista->empenho_pagar = Edit5->Text().trimmed();
    Lista->objeto_custo = Edit1->Text().trimmed();
    Lista->observacao = Memo1->Text();
    Lista->vencimento_pagar = Vencimento_Pagar->Date();
    Lista->empenho_receber = Edit4->Text().trimmed();
    Lista->objeto_custo_receber = Edit2->Text().trimmed();
    Lista->especie_cobranca_receber = Edit3->Text().trimmed();
    Lista->vencimento_receber = Vencimento_Receber->Date();
    Lista->observacao_receber = Memo2->Text();
    SetModalResult(mrOk);
}

void TF_Fretes_CTRC_Titulo::B_CancelaClick(TObject *) { SetModalResult(mrCancel); }

void TF_Fretes_CTRC_Titulo::ObjetoCustoExit(TEdit *campo, TLabel *rotulo)
{
    const QString codigo = campo->Text().trimmed();
    if (codigo.isEmpty()) {
        rotulo->SetCaption({});
        return;
    }
    const QVariant d = RetornaCampo(QStringLiteral("erp_ger.objeto_custo"), QStringLiteral("descricao"),
                                    QStringLiteral("codigo_objeto_custo"), codigo);
    if (d.isNull()) {
        campo->SetText({});
        rotulo->SetCaption({});
    } else {
        rotulo->SetCaption(d.toString());
    }
}

void TF_Fretes_CTRC_Titulo::EspecieExit()
{
    const QString codigo = Edit3->Text().trimmed();
    if (codigo.isEmpty()) {
        LblEdit3->SetCaption({});
        return;
    }
    const QVariant d = RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("descricao"),
                                    QStringLiteral("id_especie_cobranca"), codigo);
    if (d.isNull()) {
        Edit3->SetText({});
        LblEdit3->SetCaption({});
    } else {
        LblEdit3->SetCaption(d.toString());
    }
}

void TF_Fretes_CTRC_Titulo::EmpenhoExit(TEdit *campo, TLabel *rotulo)
{
    const QString codigo = campo->Text().trimmed();
    if (codigo.isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, ativo, tipo_empenho_financeiro FROM erp_ger.empenho WHERE codigo_empenho = :CODIGO"));
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsLargeInt(numero ? n : -1);
    q.Open();
    if (q.Eof()) {
        campo->SetText({});
        rotulo->SetCaption({});
    } else {
        rotulo->SetCaption(q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    }
    if (plano_contas_unificado == 1 && !campo->Text().trimmed().isEmpty())
        verifica_conta_contabil(campo == Edit5 ? QStringLiteral("P") : QStringLiteral("R"), campo->Text().trimmed().toLongLong());
    const bool unificado = plano_contas_unificado != 0;
    const bool ativo = !q.Eof() && q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() == 1;
    const bool financeiro = !q.Eof() && q.FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() == 1;
    if (!ativo) {
        MessageDlg(unificado ? U("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"), mtWarning, {mbOK});
        if (campo->CanFocus())
            campo->SetFocus();
    }
    if (!financeiro) {
        MessageDlg(unificado ? U("Conta Contábil não ativada para Financeiro!!") : U("Empenho não ativado para Financeiro!!"),
                   mtWarning, {mbOK});
        if (campo->CanFocus())
            campo->SetFocus();
    }
}

bool TF_Fretes_CTRC_Titulo::ObjetoFixadoPelaNatureza(TEdit *campo) const
{
    if (!Q_NaturezaCarga.Active() || Q_NaturezaCarga.IsEmpty())
        return false;
    const char *coluna = campo == Edit1 ? "OBJETO_CUSTO_PAGAR" : "OBJETO_CUSTO_RECEBER";
    return !const_cast<TQuery &>(Q_NaturezaCarga).FieldByName(QString::fromLatin1(coluna))->AsString().trimmed().isEmpty();
}

void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(const QString &lado, qint64 empenho)
{
    TEdit *campo = lado == QLatin1String("P") ? Edit1 : Edit2;
    TLabel *rotulo = lado == QLatin1String("P") ? LblEdit1 : LblEdit2;
    if (ObjetoFixadoPelaNatureza(campo))
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT c.possui_centro_custo, c.codigo_conta_contabil,\n"
        "       (SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo o WHERE o.codigo_conta_contabil = c.codigo_conta_contabil)\n"
        "         AS possui_objeto_custo,\n"
        "       (SELECT min(o.codigo_objeto_custo) FROM erp_fis.conta_contabil_objeto_custo o\n"
        "         WHERE o.codigo_conta_contabil = c.codigo_conta_contabil) AS codigo_objeto_custo\n"
        "  FROM erp_ger.empenho e JOIN erp_fis.conta_contabil c ON c.conta = e.codigo_empenho\n"
        " WHERE e.codigo_empenho = :EMPENHO\n"
        "   AND (c.codigo_empresa = :EMPRESA\n"
        "        OR c.codigo_empresa IN (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA))\n"
        " ORDER BY c.codigo_conta_contabil LIMIT 1"));
    q.ParamByName(QStringLiteral("EMPENHO"))->SetAsLargeInt(empenho);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(Lista->Q_Empresa.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
    q.Open();
    const bool centro = !q.Eof() && q.FieldByName(QStringLiteral("POSSUI_CENTRO_CUSTO"))->AsInteger() == 1;
    if (centro && q.FieldByName(QStringLiteral("POSSUI_OBJETO_CUSTO"))->AsInteger() == 1) {
        campo->SetText(q.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->AsString());
        ObjetoCustoExit(campo, rotulo);
        campo->SetReadOnly(true);
    } else if (centro) {
        campo->SetReadOnly(false);
    } else {
        campo->SetText({});
        rotulo->SetCaption({});
        campo->SetReadOnly(true);
    }
}

// A due date before the server's date is refused by a message (the value stays); today passes.
void TF_Fretes_CTRC_Titulo::VencimentoExit(TDateEdit *campo)
{
    if (campo->IsEmpty())
        return;
    if (DateOf(campo->Date()) < DateOf(DataHoraServidor())) {
        MessageDlg(U("Data Inválida para o Vencimento"), mtInformation, {mbOK});
        if (campo->CanFocus())
            campo->SetFocus();
    }
}
