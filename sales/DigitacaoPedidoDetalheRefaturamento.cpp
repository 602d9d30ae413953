// The order editor's re-invoicing: the items of an occurrence report taken into the order and
// their destinations.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_RedesLojas.h"
#include "U_RefaturamentoBoletim.h"
#include "U_ERP_Consultas.h"

#include <exception>

using pedidodetalhe::U;

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoBeforePost(TDataSet *)
{
    TQuery *r = Q_IncluirItemRefaturamento;
    TQuery *m = M();
    const double valor = pedido::ArredondaCasasDecimais(
        2, r->FieldByName("QUANTIDADE")->AsFloat() * r->FieldByName("VALOR_UNITARIO")->AsFloat());
    // A refusal leaves the row for the caller to cancel.
    if (r->State() == dsInsert && valor > 0)
        VerificaLimitesCliente(valor);
    if (m->State() == dsBrowse)
        m->Edit();
    m->FieldByName("VALOR_TOTAL")->SetAsFloat(pedido::ArredondaCasasDecimais(2, m->FieldByName("VALOR_TOTAL")->AsFloat() + valor));
}

void TF_DigitacaoPedidoDetalhe::Q_IncluirItemRefaturamentoAfterPost(TDataSet *) { GravaPendentesItens(Q_IncluirItemRefaturamento); }

void TF_DigitacaoPedidoDetalhe::btnDestinosClick(TObject *)
{
    GravaEMantemEdicao();
    auto *lojas = CreateForm<TF_DigitacaoPedidoDetalhesRedeLojas>(this, this);
    try {
        lojas->ShowModal();
    } catch (...) {
        lojas->Release();
        MontaGridDistribuicaoRede();
        throw;
    }
    lojas->Release();
    MontaGridDistribuicaoRede();
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaItensClick(TObject *)
{
    TQuery *m = M();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    const bool habilitado = B_AdicionaItens->isEnabled();
    if (habilitado && EmEdicaoPedido()) {
        try {
            MainTable = m;
            Grava();
        } catch (...) {
            return;
        }
        m->Edit();
        if (ContextoRefaturamento) {
            ContextoRefaturamento->Pedido = m;
            try {
                IncluiPedidoRefaturamento(*ContextoRefaturamento, seq, BoletimRefaturamento);
            } catch (const EAbort &) {
                throw;
            } catch (const std::exception &e) {
                DesfazPedidoRefaturamento(*ContextoRefaturamento, seq);
                MessageDlg(U("Não foi possível incluir o pedido. \r") + QString::fromUtf8(e.what()), mtError, {mbOK});
                return;
            }
        }
    }
    const QString sintegra = m->FieldByName("SITUACAO_SINTEGRA")->AsString();
    if (sintegra == "B") {
        MessageDlg(U("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz."), mtError, {mbOK});
        Abort();
    }
    if (sintegra == "N") {
        if (MessageBox(U("Não foi possível consultar o Cliente na Sefaz.\rDeseja continuar a digitação do pedido?\rObs.: Pode "
                         "ocasionar problema ao enviar a nota para a Sefaz caso o cliente tenha restrição."),
                       QString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            Abort();
        if (m->State() == dsBrowse)
            m->Edit();
        m->FieldByName("SITUACAO_SINTEGRA")->SetAsString(QStringLiteral("F"));
    }
    if (!habilitado)
        return;
    TQuery *bi = Q_boletim_ocorrencia_dev_item;
    bi->Close();
    bi->ParamByName("BOLETIM")->SetAsLargeInt(BoletimRefaturamento);
    bi->ParamByName("CLIENTE_REFATURAMENTO")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
    bi->Open();
    TQuery *r = Q_IncluirItemRefaturamento;
    if (!r->Active()) {
        r->ParamByName("P_SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
        r->Open();
    }
    TQuery resto;
    resto.SQL.SetText(QStringLiteral(
        "SELECT * FROM erp_ven.pkg_boletim_pedido_refaturado__quantidaderefaturamento(:BOLETIM, :PRODUTO, 0, :DESTINO)"));
    for (bi->First(); !bi->Eof(); bi->Next()) {
        const qint64 produto = bi->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt();
        if (!RetornaCampo(QStringLiteral("erp_ven.item_pedido"), QStringLiteral("sequencial_item_pedido"),
                          QStringLiteral("sequencial_produto"), produto, QStringLiteral("sequencial_pedido = :PEDIDO"),
                          {{"PEDIDO", seq}})
                 .isNull())
            continue;
        resto.Close();
        resto.ParamByName("BOLETIM")->SetAsLargeInt(BoletimRefaturamento);
        resto.ParamByName("PRODUTO")->SetAsLargeInt(produto);
        resto.ParamByName("DESTINO")->SetAsVariant(bi->FieldByName("CLIENTE_DESTINO_REFATURAMENTO")->Value());
        resto.Open();
        const double qtde = resto.FieldByName("P_QUANTIDADE_REFATURAR")->AsFloat();
        const double peso = resto.FieldByName("P_PESO_REFATURAR")->AsFloat();
        if (qtde <= 0 || peso <= 0)
            continue;
        try {
            const bool porPeso = bi->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P";
            const bool rastreia = bi->FieldByName("RASTREABILIDADE_REFATURAMENTO")->AsInteger() != 0
                                  && bi->FieldByName("MODO_EMBARQUE")->AsString() != "B";
            r->Insert();
            r->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_ven.SQ_ITEM_PEDIDO")));
            r->FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(seq);
            r->FieldByName("SEQUENCIAL_PRODUTO")->SetAsLargeInt(produto);
            r->FieldByName("QUANTIDADE")->SetAsFloat(porPeso ? peso : qtde);
            r->FieldByName("QUANTIDADE_PESO_BRUTO")->SetAsVariant(resto.FieldByName("P_QTDE_PESO_BRUTO_REFATURA")->Value());
            for (const char *c : {"VALOR_UNITARIO", "TIPO_UNIDADE_MEDIDA", "VALOR_UNITARIO_TABELA", "UNIDADE_MEDIDA_FATURAMENTO",
                                  "VALOR_UNITARIO_FATURAMENTO", "SEQUENCIAL_PRODUTO_FATURAMENTO"})
                r->FieldByName(QString::fromLatin1(c))->SetAsVariant(bi->FieldByName(QString::fromLatin1(c))->Value());
            r->FieldByName("MODO_EMBARQUE")->SetAsString(rastreia ? QStringLiteral("L") : QStringLiteral("B"));
            r->FieldByName("TRAVA_QTDE_ITEM_REFATURADO")->SetAsInteger(rastreia ? 1 : 0);
            r->FieldByName("QUANTIDADE_EXPEDIDO")->SetAsFloat(rastreia ? 0 : qtde);
            r->FieldByName("QUANTIDADE_PESO")->SetAsFloat(rastreia ? 0 : peso);
            if (bi->FieldByName("QUANTIDADE_FATURAMENTO")->IsNull())
                r->FieldByName("QUANTIDADE_FATURAMENTO")->Clear();
            else
                r->FieldByName("QUANTIDADE_FATURAMENTO")->SetAsFloat(bi->FieldByName("CODIGO_UNIDADE_MEDIDA_BO")->AsString() != "KG"
                                                                         ? bi->FieldByName("QUANTIDADE_BO")->AsFloat()
                                                                         : bi->FieldByName("PESO_BO")->AsFloat());
            r->Post();
        } catch (...) {
            if (r->State() != dsBrowse)
                r->Cancel();
            AbreItens();
            break;
        }
    }
    if (!bi->IsEmpty()) {
        bi->First();
        if (bi->FieldByName("RASTREABILIDADE_REFATURAMENTO")->AsInteger() == 0) {
            TTransactionScope transacao(m->Database());
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_pedido = :PEDIDO"));
            Q_Execucao->ParamByName("PEDIDO")->SetAsLargeInt(seq);
            Q_Execucao->ExecSQL();
            transacao.Commit();
        }
    }
    AbreItens();
}
