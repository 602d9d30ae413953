#include "U_Faturamento_Detalhe_Romaneio_Frete.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"

#include "Currency.h"

#include <QFormLayout>
#include <QLocale>

TF_Faturamento_Detalhe_Romaneio_Frete::TF_Faturamento_Detalhe_Romaneio_Frete(QObject *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Faturamento_Detalhe_Romaneio_Frete"));
    SetCaption(QStringLiteral("Valor Frete"));
    TDataSource *ds = romaneio::F_Faturamento() ? romaneio::F_Faturamento()->DS_Romaneio : nullptr;
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(painel, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    LbValorFrete = new TLabel(painel, QStringLiteral("LbValorFrete"), QStringLiteral("Valor Frete (KG)"));
    edtValorFrete = edit("edtValorFrete", "VALOR_FRETE_TABELA");
    f->addRow(LbValorFrete, edtValorFrete);
    edtValorDescarga = edit("edtValorDescarga", "VALOR_DESCARGA");
    f->addRow(QStringLiteral("Valor Descarga"), edtValorDescarga);
    edtValorPedagio = edit("edtValorPedagio", "VALOR_PEDAGIO");
    f->addRow(QStringLiteral("Valor Pedágio"), edtValorPedagio);
    edtValorSeguro = edit("edtValorSeguro", "VALOR_SEGURO");
    f->addRow(QStringLiteral("Valor Seguro"), edtValorSeguro);
    edtDespesaAdicional = edit("edtDespesaAdicional", "DESPESA_ADICIONAL_FRETE");
    f->addRow(QStringLiteral("Despesas Adicionais"), edtDespesaAdicional);
    DBMemo1 = new TDBMemo(painel, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(ds);
    DBMemo1->SetDataField(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"));
    DBMemo1->SetMaxLength(1000);
    f->addRow(QStringLiteral("Justificativa"), DBMemo1);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = edtValorFrete;
    edtValorFrete->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit);
    // Only the current load list is changed here.
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
}

void TF_Faturamento_Detalhe_Romaneio_Frete::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    if (!labelFrete.isEmpty())
        LbValorFrete->SetCaption(labelFrete);
    const auto permite = [](TDBEdit *e, bool sim) {
        e->SetReadOnly(!sim);
        e->SetColor(sim ? clWindow : clBtnFace);
    };
    permite(edtValorDescarga, vPermiteAlterarDescarga);
    permite(edtValorPedagio, vPermiteAlterarPedagio);
    permite(edtValorSeguro, vPermiteAlterarSeguro);
    permite(edtDespesaAdicional, vPermiteAlterarDespAdic);
    if (edtValorFrete->CanFocus())
        edtValorFrete->setFocus();
}

void TF_Faturamento_Detalhe_Romaneio_Frete::edtValorFreteExit(TObject *)
{
    if (validarFreteContainer)
        validarFreteContainer();
}

namespace romaneio {

QString PermissaoAlterarFrete(const QString &usuario)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG#4407*/ coalesce(permite_fechamento_frete_venda, 0) AS permite"
                                 " FROM erp_rh.funcionario WHERE upper(username) = upper(:USUARIO)"));
    q.ParamByName("USUARIO")->SetAsString(usuario);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("PERMITE")->AsInteger() == 0)
        return QStringLiteral("Usuário sem permissão para alterar o frete !");
    return {};
}

bool ValidarFreteContainer(TQuery *romaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(max(c.valor_frete), 0) AS valor_frete, count(DISTINCT c.id_container) AS containers"
                                 "  FROM erp_ven.container c JOIN erp_ven.pedido p ON p.sequencial_pedido = c.sequencial_pedido"
                                 " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO"));
    q.ParamByName("SEQUENCIAL_ROMANEIO")->SetAsLargeInt(romaneio->FieldByName("SEQUENCIAL_ROMANEIO")->AsLargeInt());
    q.Open();
    if (q.FieldByName("CONTAINERS")->AsInteger() < 1)
        return false;
    TField *frete = romaneio->FieldByName("VALOR_FRETE");
    const Currency container = q.FieldByName("VALOR_FRETE")->AsCurrency();
    const Currency atual = frete->AsCurrency();
    if (container == atual)
        return false;
    // The row's display format of the freight ("#,###,###,##0.0000" unless the field has one).
    const QString mascara = frete->DisplayFormat().isEmpty() ? QStringLiteral("#,###,###,##0.0000") : frete->DisplayFormat();
    const auto formata = [&](const Currency &v) { return FormatCurr(mascara, v); };
    const QString texto = QStringLiteral("O Valor do Frete informado no Container(") + formata(container)
                          + QStringLiteral(") está diferente do valor informado no Fechamento dessa tela(") + formata(atual)
                          + QStringLiteral(").") + QLatin1Char('\n') + QStringLiteral("Deseja usar o valor informado no Container?");
    if (MessageBox(texto, QStringLiteral(".:: Atenção ::."), MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    if (romaneio->State() != dsEdit && romaneio->State() != dsInsert)
        romaneio->Edit();
    frete->SetAsCurrency(container);
    return true;
}

void AlteraFreteRomaneio(QObject *owner, const std::function<QString()> &confirmaUsuario, const std::function<void()> &grava,
                         const std::function<void(TF_Faturamento_Detalhe_Romaneio_Frete *)> &prepara)
{
    Faturamento *desk = F_Faturamento();
    TQuery *rom = desk->Q_Romaneio;
    if (rom->State() == dsEdit) {
        grava();
        rom->Edit();
    }
    const QString usuario = confirmaUsuario();
    if (usuario.isEmpty())
        return;
    const QString recusa = PermissaoAlterarFrete(usuario);
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtError, {mbOK});
        return;
    }
    desk->GravandoFreteRomaneio = true;
    try {
        auto *dlg = new TF_Faturamento_Detalhe_Romaneio_Frete(owner);
        try {
            dlg->validarFreteContainer = [rom] { ValidarFreteContainer(rom); };
            if (prepara)
                prepara(dlg);
            dlg->AlteraRegistro(rom);
        } catch (...) {
            delete dlg;
            throw;
        }
        delete dlg;
    } catch (...) {
        desk->GravandoFreteRomaneio = false;
        if (rom->State() == dsBrowse && rom->Active())
            rom->Edit();
        throw;
    }
    desk->GravandoFreteRomaneio = false;
    if (rom->State() == dsBrowse && rom->Active())
        rom->Edit();
}

}  // namespace romaneio
