#include "U_GerarParcelasContasReceber.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "U_Parcelas.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QFormLayout>

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_GerarParcelasContasReceber"));
    SetCaption(QStringLiteral("Gerar Parcelas Contas Receber"));
    B_OK = new TSpeedButton(ToolBar1, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_OK->SetHint(QStringLiteral("Grava e fecha a tela"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    E_Parcelas = new TEdit(painel, QStringLiteral("E_Parcelas"));
    f->addRow(new TLabel(painel, QStringLiteral("Label_Parcelas"), QStringLiteral("Parcelas")), E_Parcelas);
    RG_Prazo = new TRadioGroup(painel, QStringLiteral("RG_Prazo"), QStringLiteral("Prazo"));
    RG_Prazo->Items->Assign({QStringLiteral("Fixo"), QStringLiteral("Projeção Dias")});
    f->addRow(RG_Prazo);
    E_Data = new TEdit(painel, QStringLiteral("E_Data"));
    E_Data->SetReadOnly(true);
    f->addRow(E_Data);
    E_Intervalo = new TEdit(painel, QStringLiteral("E_Intervalo"));
    E_Intervalo->SetText(QStringLiteral("30"));
    f->addRow(E_Intervalo);
    E_Valor = new TEdit(painel, QStringLiteral("E_Valor"));
    E_Valor->SetReadOnly(true);
    f->addRow(new TLabel(painel, QStringLiteral("Label_Valor"), QStringLiteral("Valor Parcela")), E_Valor);
    Label_ValorTotalParcela = new TLabel(painel, QStringLiteral("Label_ValorTotalParcela"), QStringLiteral("Valor Total Parcela"));
    L_ValorTotalParcela = new TLabel(painel, QStringLiteral("L_ValorTotalParcela"));
    Label_ValorContrato = new TLabel(painel, QStringLiteral("Label_ValorContrato"), QStringLiteral("Valor Contrato"));
    L_ValorContrato = new TLabel(painel, QStringLiteral("L_ValorContrato"));
    f->addRow(Label_ValorTotalParcela, L_ValorTotalParcela);
    f->addRow(Label_ValorContrato, L_ValorContrato);
    ClientLayout()->addWidget(painel, 1);
    B_OK->OnClick = Handler(this, &TF_GerarParcelasContasReceber::B_OKClick);
    RG_Prazo->OnClick = Handler(this, &TF_GerarParcelasContasReceber::RG_PrazoClick);
    E_Parcelas->OnExit = [this](TObject *) {
        if (E_Parcelas->Text().isEmpty() && ModalResult() == mrNone && isVisible()) {
            MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, {mbOK});
            Abort();
        }
    };

}

void TF_GerarParcelasContasReceber::EscondeContrato()
{
    for (TLabel *l : {Label_ValorTotalParcela, Label_ValorContrato, L_ValorTotalParcela, L_ValorContrato})
        l->SetVisible(false);
}

void TF_GerarParcelasContasReceber::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    v_new_sequencial = 0;
    RG_PrazoClick(RG_Prazo);
}

void TF_GerarParcelasContasReceber::RG_PrazoClick(TObject *)
{
    E_Data->SetVisible(RG_Prazo->ItemIndex() == 0);
    E_Intervalo->SetVisible(RG_Prazo->ItemIndex() == 1);
}

namespace {

// The columns copied from the source title. The settlement columns (settlement date, amount,
// user, type and agent) are not copied: an instalment is born open. Neither are the bank's
// our-number and the typeable line: each instalment is a boleto of its own and draws its own.
const char *const kCopiadas =
    "sequencial_cobranca, sequencial_nota_saida, sequencial_transportadora, codigo_empenho, codigo_cliente,"
    " sequencial_especie_titulo, codigo_representante, codigo_empresa, sequencial_titulo_anterior,"
    " sequencial_bordero, data_emissao, valor, multa, mora_diaria, desconto, data_desconto, origem, justificativa,"
    " comissao, termo_responsabilidade, usuario_reabertura, data_reabertura, data_comissao,"
    " abatimento, despesas, numero_cobranca, numero_recno_dataflex, sequencial_ad, codigo_indice, codigo_banco,"
    " sequencial_conta_corrente, banco_correspondente, observacao, data_lucro_perda, codigo_indice_lucro_perda,"
    " valor_lucro_perda, id_contrato, id_especie_cobranca, codigo_empresa_local, codigo_cliente_emitente,"
    " codigo_objeto_custo";

}  // namespace

void TF_GerarParcelasContasReceber::B_OKClick(TObject *)
{
    if (E_Parcelas->Text().isEmpty()) {
        MessageDlg(QStringLiteral("Digite a quantidade de parcelas !"), mtError, {mbOK});
        E_Parcelas->SetFocus();
        return;
    }
    const int n = StrToInt(Trim(E_Parcelas->Text()));
    if (MessageDlg(QStringLiteral("Confirma a criação das parcelas?"), mtInformation, {mbYes, mbNo}) != mrYes)
        return;
    // The list of the editor that owns this dialog (else the list instance variable).
    auto *editor = qobject_cast<TF_Titulo_Receber_Novo_Detalhe *>(Owner());
    TF_Titulo_Receber_Novo *lista = editor ? editor->Lista : F_Titulo_Receber_Novo.data();
    TQuery *t = lista->Q_Titulo_Receber;
    if (t->State() == dsInsert || t->State() == dsEdit)
        lista->Detalhe->Grava();
    const qint64 origem = t->FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
    const qint64 empresa = t->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    TDateTime data = DateOf(t->FieldByName(QStringLiteral("DATA_VENCIMENTO_ORIGINAL"))->AsDateTime());
    receivables::NumeroParcela numero;
    for (int i = 0; i < n; ++i) {
        if (RG_Prazo->ItemIndex() == 1)
            data += StrToInt(Trim(E_Intervalo->Text()));
        v_new_sequencial = double(ProximoSequencial(QStringLiteral("erp_fin.sq_titulo_receber")));
        if (i == 0) {
            TQuery p;
            p.SQL.SetText(QStringLiteral("SELECT /*PRG #6085*/ separador_sufixo_parcela FROM erp_fin.parametros"
                                         " WHERE codigo_empresa = :E"));
            p.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
            p.Open();
            numero = receivables::DivideNumeroTitulo(
                t->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString(),
                p.IsEmpty() ? QString() : p.FieldByName(QStringLiteral("SEPARADOR_SUFIXO_PARCELA"))->AsString(),
                !p.IsEmpty());
        } else {
            ++numero.contador;
        }
        v_numero_titulo = FormataNumeroTitulo(numero.prefixo, QString(), QString(), empresa, numero.contador);
        TQuery dup;
        dup.SQL.SetText(QStringLiteral(
            "SELECT count(*) AS n FROM erp_fin.titulo_receber t, erp_fin.titulo_receber o"
            " WHERE o.sequencial_titulo_receber = :O AND t.numero_titulo = :N AND t.codigo_empresa = o.codigo_empresa"
            "   AND t.sequencial_especie_titulo = o.sequencial_especie_titulo"
            "   AND t.data_emissao IS NOT DISTINCT FROM o.data_emissao"
            "   AND t.codigo_cliente IS NOT DISTINCT FROM o.codigo_cliente"));
        dup.ParamByName(QStringLiteral("O"))->SetAsLargeInt(origem);
        dup.ParamByName(QStringLiteral("N"))->SetAsString(v_numero_titulo);
        dup.Open();
        if (dup.FieldByName(QStringLiteral("N"))->AsInteger() > 0) {
            MessageDlg(QStringLiteral("Operação não permitida! Já existe um título a receber com este mesmo número, "
                                      "cliente, data emissão, espécie e empresa!"),
                       mtWarning, {mbOK});
            return;
        }
        lista->RegistraParcela(qint64(v_new_sequencial));
        try {
            TTransactionScope escopo(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
            TQuery ins;
            ins.SQL.SetText(QStringLiteral(
                                "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, data_vencimento_original,"
                                " data_vencimento, numero_titulo, %1)"
                                " SELECT :K, :V, :V, :N, %1 FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :O")
                                .arg(QString::fromLatin1(kCopiadas)));
            ins.ParamByName(QStringLiteral("K"))->SetAsLargeInt(qint64(v_new_sequencial));
            ins.ParamByName(QStringLiteral("V"))->SetAsDateTime(data);
            ins.ParamByName(QStringLiteral("N"))->SetAsString(v_numero_titulo);
            ins.ParamByName(QStringLiteral("O"))->SetAsLargeInt(origem);
            ins.ExecSQL();
            escopo.Commit();
        } catch (...) {
            v_new_sequencial = 0;
            throw;
        }
    }
    MessageDlg(QStringLiteral("Parcelas geradas com sucesso !"), mtWarning, {mbOK});
    E_Parcelas->SetFocus();
}
