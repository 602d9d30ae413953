// The order editor's enabling of an order the state registry could not check, and the client
// occurrence it records.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "StdCtrls.h"
#include "TQuery.h"
#include "U_Login_Confirmacao.h"
#include "U_MotivoSintegra.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <exception>

using pedidodetalhe::U;

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(TObject *)
{
    TQuery *m = M();
    const QString sintegra = m->FieldByName("SITUACAO_SINTEGRA")->AsString();
    if (sintegra == "B" || sintegra == "H" || sintegra == "F") {
        MessageDlg(U("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ")
                       + txtSituacaoConsultaSefaz->Caption(),
                   mtWarning, {mbOK});
        return;
    }
    if (RetornaCampo(QStringLiteral("erp_rh.funcionario"), QStringLiteral("coalesce(libera_pedido_sem_sintegra, 0)"),
                     QStringLiteral("username"), UsuarioAtual().trimmed())
            .toInt() != 1) {
        MessageDlg(U("Usuário sem permissão para Habilitar o Pedido"), mtWarning, {mbOK});
        Abort();
    }
    QPointer<TF_Login_Confirmacao> login = CreateForm<TF_Login_Confirmacao>(this);
    F_Login_Confirmacao = login;
    QPointer<TF_MotivoSintegra> motivo;
    // A refusal ends the click silently once the dialogs are gone; any other error is shown, so
    // that an order that could not be saved never looks enabled.
    std::exception_ptr erro;
    try {
        login->ShowModal();
        if (!login || !login->conectou) {
            if (login)
                login->Free();
            return;
        }
        motivo = CreateForm<TF_MotivoSintegra>(Application);
        F_MotivoSintegra = motivo;
        try {
            motivo->ShowModal();
            if (motivo && motivo->ok) {
                // The reason is kept first: an order is never enabled without it.
                GravaOcorrenciaCliente(motivo->Memo1->Text(), m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
                txtSituacaoConsultaSefaz->SetCaption(U("HABILITADO PELO USUÁRIO"));
                if (!EmEdicaoPedido())
                    m->Edit();
                m->FieldByName("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
                btnHabilitaPedido->SetEnabled(false);
            }
        } catch (...) {
            erro = std::current_exception();
        }
        // Whether or not a reason was given, the order is saved and stays in edit.
        if (motivo)
            motivo->Release();
        if (!erro) {
            MainTable = m;
            Grava();
            m->Edit();
        }
    } catch (...) {
        erro = std::current_exception();
    }
    if (login)
        login->Free();
    if (erro)
        std::rethrow_exception(erro);
}

void TF_DigitacaoPedidoDetalhe::GravaOcorrenciaCliente(const QString &historico, qint64 cliente)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta,"
        " tipo_ocorrencia, historico, data_criacao, usuario)"
        " VALUES (nextval('erp_fin.sq_ocorrencia_cliente'), :CLIENTE, localtimestamp(0), 'O', 0, :HISTORICO,"
        " localtimestamp(0), :USUARIO)"));
    q.ParamByName("CLIENTE")->SetAsLargeInt(cliente);
    q.ParamByName("HISTORICO")->SetAsString(historico);
    q.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q.ExecSQL();
}
