// The order editor's opening: what showing and activating the form do, the controls the order's
// situation enables, the item buttons, the situation's caption and colour, the expected-quantity
// calculation, and the tabs opened when they are chosen.
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DialogService.h"
#include "Dialogs.h"
#include "DigitacaoPedidoDetalheComum.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Math.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <exception>

using pedidodetalhe::U;

// Marks the form as being shown for as long as it lives; what the opening read is forgotten on
// both ends.
struct TAberturaPedido {
    TF_DigitacaoPedidoDetalhe &f;
    explicit TAberturaPedido(TF_DigitacaoPedidoDetalhe &form) : f(form) { Esquece(); f.m_abrindo = true; }
    ~TAberturaPedido() { f.m_abrindo = false; Esquece(); }
    void Esquece()
    {
        f.m_leituraAbertura.clear();
        f.m_permissaoCreditoLida = false;
        f.m_clienteLido.clear();
    }
};

// The configuration values the opening reads and the user's price-release permission, in one
// statement (a configuration without its row reads as Null, as each value read alone does).
const QVariantMap &TF_DigitacaoPedidoDetalhe::LeituraAbertura()
{
    if (m_leituraAbertura.isEmpty()) {
        TQuery q(QStringLiteral("Q_LeituraAbertura"));
        q.SQL.SetText(QStringLiteral(
            "SELECT cfg.codigo_pais_empresa, cfg.moeda_estrangeira1, cfg.limite_itens_pedido, cfg.total_itens_nota,"
            " cfg.calculo_faturamento, cfg.forma_faturamento,"
            " (SELECT coalesce(f.permite_liberar_preco_venda, 0) FROM erp_rh.funcionario f"
            "   WHERE f.username = upper(session_user) LIMIT 1) AS permite_liberar_preco_venda"
            "  FROM (SELECT 1) um LEFT JOIN (SELECT * FROM erp.config_erp LIMIT 1) cfg ON true"));
        q.Open();
        for (TField *f : q.Fields)
            m_leituraAbertura.insert(f->FieldName().toLower(), f->Value());
    }
    return m_leituraAbertura;
}

QVariant TF_DigitacaoPedidoDetalhe::Configuracao(const QString &coluna)
{
    if (!m_abrindo)
        return RetornaConfiguracao(coluna);
    const QVariantMap &lidos = LeituraAbertura();
    const auto it = lidos.constFind(coluna.toLower());
    return it != lidos.cend() ? *it : RetornaConfiguracao(coluna);
}

void TF_DigitacaoPedidoDetalhe::AplicaGruposObservacao(bool corpoNota, bool faturamento)
{
    // The visible groups share the panel's width equally (the layout's equal stretch).
    gbObservacaoCorpoNota->SetVisible(corpoNota);
    gbObservacaoFaturamento->SetVisible(faturamento);
}

void TF_DigitacaoPedidoDetalhe::FormShow(TObject *Sender)
{
    TAberturaPedido abertura(*this);
    TF_DetailGrid5::FormShow(Sender);
    MainTable = M();
    TQuery *m = M();
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    auto parametro = [par](const char *coluna) {
        const QString nome = QString::fromLatin1(coluna).toUpper();
        return par->Active() && !par->IsEmpty() && par->FindField(nome) ? par->FieldByName(nome)->AsInteger()
                   : 0;
    };
    const bool insercao = m->State() == dsInsert;

    ValidaIndiceDolar();
    vExigeInfPedidoCompraXML = 0;
    vExigeInfQtdeAuxiliar = 0;
    GravandoPedido = false;
    permiteFechar = true;
    exibeMensagem = true;
    F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto =
        m->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString() == "P" && m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
    F_DigitacaoPedido->vQtdeNegociadaPorItem =
        m->FieldByName("TIPO_QTDE_NEGOCIADA")->AsString() == "I" && m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;

    const bool cortes = parametro("corte_automatico_pedido") != 0;
    btnListaCortesProdutos->SetVisible(cortes);
    btnListaCortesProdutos->SetEnabled(cortes);
    btnCortarProdutoPedido->SetVisible(cortes);
    btnCortarProdutoPedido->SetEnabled(cortes);

    AplicaGruposObservacao(parametro("ped_exibir_obs_corpo") == 1, parametro("ped_exibir_obs_faturamento") == 1);

    OnCommit = [this](bool excluindo) { GravaObservacoesPedido(excluindo); };
    AbreObservacoes();
    // The sales-team panel serves the entry by sales teams only.
    if (QWidget *equipe = findChild<QWidget *>(QStringLiteral("Panel_EquipeVenda")))
        equipe->setVisible(vFiltro_digitacao_pedido() == "E");
    Panel_Secao->SetVisible(false);
    // The export tab of an export category or of a client abroad.
    Tab_Exp->SetTabVisible(m->FieldByName("UF")->AsString() == "EX"
                           || RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("sub_operacao"),
                                           QStringLiteral("sequencial_categoria_pedido"),
                                           m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsLargeInt())
                                      .toString() == "EXP");
    limite_itens_pedido = Configuracao(QStringLiteral("limite_itens_pedido")).toInt();
    vUtilizaLimiteCreditoRpl = parametro("utiliza_limite_credito_rpl");
    modifica_item = false;
    QuantidadePrevista_OK = true;

    if (!insercao) {
        vExigeInfQtdeAuxiliar = m->FieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE")->AsInteger();
        AbreCliente();
        vcodClienteAntigo = m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->AsFloat();
        vUf_Cliente = Q_Cliente->IsEmpty() ? QString() : Q_Cliente->FieldByName(QStringLiteral("UF"))->AsString();
        lblLimitePedido->SetCaption(!Q_Cliente->IsEmpty() && Q_Cliente->FieldByName("TIPO_LIMITE_PEDIDO")->AsString() == "D"
                                        ? QStringLiteral("Limite p/ Dia")
                                        : QStringLiteral("Limite p/ Pedido"));
        if (!Q_Cliente->IsEmpty())
            vExigeInfPedidoCompraXML = Q_Cliente->FieldByName("EXIGE_INF_PEDIDO_COMPRA_XML")->AsInteger();
        ExibeCreditoRede();
        Visualiza_Descontos();
    }
    // The remittance tab belongs to the categories that issue a remittance note.
    tabRemessaContaOrdem->SetTabVisible(
        !insercao && RetornaCampo(QStringLiteral("erp_ven.categoria_pedido"), QStringLiteral("gerar_nota_remessa"),
                                  QStringLiteral("sequencial_categoria_pedido"),
                                  m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->Value())
                             .toInt() == 1);

    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
    AbreItens();
    sair = false;

    if (!insercao) {
        Q_Execucao->Close();
        Q_Execucao->SQL.SetText(QStringLiteral(
            "SELECT count(*) AS qtde FROM erp_fin.especie_cobranca e JOIN erp_fin.especie_cobranca_cliente ec"
            " ON ec.id_especie_cobranca = e.id_especie_cobranca WHERE ec.codigo_cliente = :CODIGO_CLIENTE"
            " AND erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(e.id_especie_cobranca,"
            " :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"));
        Q_Execucao->ParamByName("CODIGO_CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
        Q_Execucao->ParamByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetAsLargeInt(m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsLargeInt());
        Q_Execucao->Open();
        especie_pagamento_cliente = Q_Execucao->FieldByName("QTDE")->AsInteger() > 0 ? 1 : 0;
        Q_Execucao->Close();
    }

    CheckBox1->SetChecked(!m->FieldByName("DATA_ENTREGA")->IsNull());
    HabilitaDataEntrega();
    btnHabilitaPedido->SetEnabled(m->FieldByName("SITUACAO_SINTEGRA")->AsString() == "N");
    txtSituacaoConsultaSefaz->SetCaption(m->FieldByName("DESCRICAO_SITUACAO_SINTEGRA")->AsString());

    const bool bo = Origem() == "BO";
    // The report's items can be added only when the editor re-invoices a report.
    gbAdicionaItensBO->SetVisible(bo);
    if (TColumn *c = cxGridItens->ColumnByFieldName(QStringLiteral("QUANTIDADE_EXPEDIDO")))
        c->SetVisible(bo);
    B_AdicionaItens->SetEnabled(bo && EmEdicaoPedido() && m->FieldByName("SITUACAO_PED")->AsString() != "Faturado");
    b_Composicao->SetEnabled(B_AdicionaItens->isEnabled());
    v_codigo_pais_empresa = Configuracao(QStringLiteral("codigo_pais_empresa")).toDouble();
    v_total_itens_nota = Configuracao(QStringLiteral("total_itens_nota")).toDouble();
    pnlNotaDevolucao->SetVisible(!insercao && !m->FieldByName("NOTA_DEVOLUCAO")->IsNull());
    Q_Item_Pedido->First();
    (void)bo;

    if (F_DigitacaoPedido->VisualizaPedidoAtivo() || Origem() == "CO") {
        B_Sair->SetEnabled(true);
        Novo1->SetEnabled(false);
        Grava1->SetEnabled(false);
        Adiciona1->SetEnabled(false);
        Exclui1->SetEnabled(false);
    }
    VerificaOrdemTransferencia(m->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
    BloqueiaPedidoTransferencia();
    AtualizaBotaoFecharPedido();
    AtualizaModalidadeFrete();
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    MostraLocalEntrega();
    if (PermiteAlterarPedidoCliente()) {
        DBEdit12->SetReadOnly(false);
        DBEdit12->SetEnabled(true);
    }

    vPERMITE_LIBERAR_PRECO_VENDA = LeituraAbertura().value(QStringLiteral("permite_liberar_preco_venda")).toInt() == 1;
    const bool variacao = m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() > 0;
    if (TColumn *c = cxGridItens->ColumnByFieldName(QStringLiteral("QUANTIDADE_ITEM_FATOR")))
        c->SetVisible(variacao);
    if (TColumn *c = cxGridItens->ColumnByFieldName(QStringLiteral("PRECO_MINIMO")))
        c->SetVisible(variacao);
    btnLiberarPrecoVenda->SetEnabled(B_FecharPedido->Caption() == "&Fechar" && m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull());
    btnLiberarPrecoVenda->SetVisible(vPERMITE_LIBERAR_PRECO_VENDA);
    if (variacao)
        AtualizaMensagemGrid();

    const bool rede = m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1;
    ckbDistribuicaoRede->SetChecked(rede);
    if (rede) {
        Q_ItemDistribuicaoRede->Close();
        Q_ItemDistribuicaoRede->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_ItemDistribuicaoRede->Open();
    }
    tabDistribuicaoRede->SetTabVisible(rede);

    HabilitaControlesPedido();
    atualizaCorSituacaoPedido();
    if (Origem() == "CA" || bo)
        ckbDistribuicaoRede->SetEnabled(ckbDistribuicaoRede->isEnabled());
    pnlSituacaoPagamento->SetVisible(m->FieldByName("TIPO_ESPECIE_COBRANCA")->AsString() == "CT");
    lblSituacaoPagamento->SetCaption(m->FieldByName("DESCRICAO_CARTAO_SITUACAO")->AsString());
    lblNumeroPedido->SetCaption(m->FieldByName("NUMERO_PEDIDO")->AsString());
    PageControl1->SetActivePage(Tab_Produto);
    ValidaBotaoSolicitaCredito();
    B_SolicitaCredito->SetHint(B_SolicitaCredito->isEnabled() ? U("Criar Solicitação de Crédito")
                                                              : U("Você não possui permissão para Solicitar Crédito!"));
    // A form shown for the first time starts in the box of its first field; no other box has
    // been entered yet, so no exit runs.
    if (!ActiveControl()) {
        QWidget *caixa = CaixaInicial();
        if (caixa && caixa->isEnabled() && caixa->isVisibleTo(this))
            SetActiveControl(caixa);
    }
    // The re-delivery history, for an order sent out again.
    TbS_HistoricoReentrega->SetTabVisible(false);
    if (m->FieldByName("REENTREGA")->AsInteger() == 1) {
        Q_HistoricoReentrega->Close();
        Q_HistoricoReentrega->ParamByName("sequencial_pedido")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
        Q_HistoricoReentrega->Open();
        TbS_HistoricoReentrega->SetTabVisible(!Q_HistoricoReentrega->IsEmpty());
    }
}

void TF_DigitacaoPedidoDetalhe::FormActivate(TObject *Sender)
{
    TF_DetailGrid5::FormActivate(Sender);
    TQuery *m = M();
    if (m->State() == dsInsert)
        return;
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    const int busca = par->Active() && !par->IsEmpty() ? par->FieldByName("BUSCA_ESPECIE_COBRANCA_VENDA")->AsInteger() : 0;
    if (busca != 0 || m->FieldByName("ID_ESPECIE_COBRANCA")->IsNull())
        return;
    const qint64 cliente = m->FieldByName("CODIGO_CLIENTE")->AsLargeInt();
    const qint64 especie = m->FieldByName("ID_ESPECIE_COBRANCA")->AsLargeInt();
    const bool clienteTemEspecies =
        !RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_cliente"), QStringLiteral("1"),
                      QStringLiteral("codigo_cliente"), cliente)
             .isNull();
    bool autorizada;
    if (!clienteTemEspecies)
        autorizada = !RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_repres"), QStringLiteral("1"),
                                   QStringLiteral("codigo_representante"),
                                   m->FieldByName("CODIGO_REPRESENTANTE")->AsLargeInt(),
                                   QStringLiteral("id_especie_cobranca = :ESPECIE"), {{"ESPECIE", especie}})
                          .isNull();
    else
        autorizada = !RetornaCampo(QStringLiteral("erp_fin.especie_cobranca_cliente"), QStringLiteral("1"),
                                   QStringLiteral("codigo_cliente"), cliente,
                                   QStringLiteral("id_especie_cobranca = :ESPECIE"), {{"ESPECIE", especie}})
                          .isNull();
    if (!autorizada) {
        MessageDlg(U("Essa Espécie Cobrança não é autorizada para este Cliente!"), mtError, {mbOK});
        Abort();
    }
}

bool TF_DigitacaoPedidoDetalhe::alterarPedido()
{
    TQuery *m = M();
    const QString condicao = m->FieldByName("CONDICAO_PEDIDO")->AsString();
    return m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull() && m->FieldByName("FECHADO")->AsInteger() != 1
           && m->FieldByName("SITUACAO_PED")->AsString() != "Faturado"
           && !(m->FieldByName("PEDIDO_REFATURADO")->AsInteger() == 1 && Origem() != "BO") && condicao != "FATURADO"
           && !(condicao == "CANCELADO" && !PossuiPedidosDistribuicao()) && (Origem() == "CA" || Origem() == "BO")
           && m->FieldByName("NUMERO_LACRE")->IsNull();
}

void TF_DigitacaoPedidoDetalhe::HabilitaControlesPedido()
{
    // A failure while deciding what may change must not leave an order editable: the form is
    // locked and the user told why.
    try {
        HabilitaControlesPedidoInterno();
    } catch (const EAbort &) {
        throw;
    } catch (const std::exception &e) {
        HabilitaEdicao(this, false);
        B_Sair->SetEnabled(true);
        B_Grava->SetEnabled(false);
        B_Novo->SetEnabled(false);
        exibeMensagem = false;
        MessageDlg(U("Não foi possível verificar a situação do pedido; a tela foi bloqueada para alterações.\r")
                       + QString::fromUtf8(e.what()),
                   mtError, {mbOK});
    }
}

void TF_DigitacaoPedidoDetalhe::HabilitaControlesPedidoInterno()
{
    TQuery *m = M();
    const QString origem = Origem();
    if (origem != "CA" && origem != "BO") {
        HabilitaEdicao(this, false);
        B_Sair->SetEnabled(true);
        btnSituacaoPagamento->SetEnabled(true);
        return;
    }
    const QString condicao = m->FieldByName("CONDICAO_PEDIDO")->AsString();
    const bool derivado = !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool rede = m->FieldByName("DISTRIBUICAO_REDE")->AsInteger() == 1;
    const bool aberto = m->FieldByName("FECHADO")->AsInteger() != 1 && condicao != "FATURADO" && condicao != "CANCELADO"
                        && (m->FieldByName("PEDIDO_REFATURADO")->AsInteger() != 1 || origem == "BO");
    if (aberto) {
        B_FecharPedido->SetCaption(QStringLiteral("&Fechar"));
        if (!derivado) {
            HabilitaEdicao(this, true);
            HabilitaLocalEntrega();
        }
        if (derivado)
            ckbDistribuicaoRede->SetEnabled(false);
        else if (Q_Cliente->Active() && !Q_Cliente->IsEmpty())
            ckbDistribuicaoRede->SetEnabled(!Q_Cliente->FieldByName("CGC_MATRIZ")->IsNull());
        else
            ckbDistribuicaoRede->SetEnabled(true);
        cxGridDistribuicaoRede->SetReadOnly(!rede);
    } else {
        if (m->FieldByName("FECHADO")->AsInteger() == 1) {
            B_FecharPedido->SetCaption(QStringLiteral("&Reabrir"));
            HabilitaEdicao(this, false);
            cxGridItens->SetEnabled(true);
            btnSituacaoPagamento->SetEnabled(true);
        }
        B_Sair->SetEnabled(true);
        B_FecharPedido->SetEnabled(!((condicao == "CANCELADO" && !rede) || condicao == "FATURADO"));
        exibeMensagem = false;
        const QVariant nfeDigitada = RetornaCampo(
            QStringLiteral("erp_mat.nota_saida n, erp_nfe.nota_fiscal f"), QStringLiteral("1"),
            QStringLiteral("n.sequencial_pedido"), m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt(),
            QStringLiteral("f.id_nota_fiscal = n.id_nota_fiscal AND f.situacao = :SITUACAO"), {{"SITUACAO", "D"}});
        if (!nfeDigitada.isNull()) {
            B_Grava->SetEnabled(true);
            exibeMensagem = true;
        }
        if (rede)
            cxGridDistribuicaoRede->SetReadOnly(true);
        AplicaBotoesItem();
    }
    if (derivado)
        B_FecharPedido->SetEnabled(false);
    // Unlocking the form turns every button on; "&Habilitar Pedido" stays for an order the
    // registry could not check.
    if (m->FieldByName("SITUACAO_SINTEGRA")->AsString() != "N")
        btnHabilitaPedido->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll(TDataSet *) { AplicaBotoesItem(); }

void TF_DigitacaoPedidoDetalhe::AplicaBotoesItem()
{
    TQuery *m = M();
    if (!m->Active() || !Q_Item_Pedido->Active())
        return;
    auto cortes = [this](bool on) {
        btnListaCortesProdutos->SetEnabled(on && btnListaCortesProdutos->isVisibleTo(this));
        btnCortarProdutoPedido->SetEnabled(on && btnCortarProdutoPedido->isVisibleTo(this));
    };
    const bool semLotes = Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->FieldByName("EXPEDIDO")->AsInteger() <= 0;
    const QString origem = Origem();
    // 1. Closed or derived order: only altering (browsing) stays.
    if (m->FieldByName("FECHADO")->AsInteger() == 1 || !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) {
        B_Adiciona->SetEnabled(false);
        B_Exclui->SetEnabled(false);
        B_Altera->SetEnabled(true);
        cortes(false);
        return;
    }
    // 2.
    if (Configuracao(QStringLiteral("calculo_faturamento")).toString() == "METODO_C")
        return;
    auto regra5 = [&] {
        B_Adiciona->SetEnabled(true);
        B_Altera->SetEnabled(true);
        B_Exclui->SetEnabled(semLotes);
        cortes(semLotes);
    };
    const QString condicao = m->FieldByName("CONDICAO_PEDIDO")->AsString();
    const bool refaturado = m->FieldByName("PEDIDO_REFATURADO")->AsInteger() == 1;
    if (Configuracao(QStringLiteral("forma_faturamento")).toString() != "R") {
        // 3.
        if (condicao == "FATURADO" || (refaturado && origem != "BO")) {
            B_Adiciona->SetEnabled(false);
            B_Exclui->SetEnabled(false);
            cortes(false);
        } else if (origem != "BO") {
            regra5();
        } else {
            B_Adiciona->SetEnabled(false);
            B_Altera->SetEnabled(true);
            B_Exclui->SetEnabled(true);
            cortes(false);
        }
    } else {
        // 4.
        const QString situacao = m->FieldByName("SITUACAO_PED")->AsString();
        if ((m->FieldByName("NUMERO_LACRE")->IsNull() && origem == "CA")
            || (m->FieldByName("MODO_EMBARQUE")->AsInteger() > 0 && situacao != "Faturado" && !refaturado)) {
            regra5();
        } else if (origem == "BO" && situacao != "Faturado") {
            B_Adiciona->SetEnabled(false);
            B_Altera->SetEnabled(true);
            B_Exclui->SetEnabled(true);
            cortes(false);
        } else {
            B_Altera->SetEnabled(true);
            cortes(true);
        }
    }
    // 6.
    if (F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        btnCalcular->SetEnabled(!Q_Item_Pedido->IsEmpty());
}

void TF_DigitacaoPedidoDetalhe::atualizaSituacao()
{
    TQuery *m = M();
    Q_BuscaSituacao->Close();
    Q_BuscaSituacao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_BuscaSituacao->Open();
    if (EmEdicaoPedido()) {
        pedido::FigurasPedido f;
        if (!Q_BuscaSituacao->IsEmpty()) {
            TQuery *q = Q_BuscaSituacao;
            f.fechado = q->FieldByName("FECHADO")->AsInteger();
            f.situacao = q->FieldByName("SITUACAO")->AsString();
            f.corteAutomatico = q->FieldByName("CORTE_AUTOMATICO_PEDIDO")->AsInteger();
            f.notaSaida = q->FieldByName("NOTA_SAIDA")->AsInteger();
            f.pedidoPlataforma = q->FieldByName("V_PEDIDO_PLATAFORMA")->AsInteger();
            f.valorTotal = q->FieldByName("VALOR_TOTAL")->AsFloat();
            f.pedidoMinimo = q->FieldByName("PEDIDO_MINIMO")->AsFloat();
            f.quantiaItens = q->FieldByName("QUANTIA_ITENS")->AsInteger();
            f.countExpedido = q->FieldByName("COUNT_EXPEDIDO")->AsInteger();
            f.quantidadePeso = q->FieldByName("QUANTIDADE_PESO")->AsFloat();
            f.quantidadeExpedido = q->FieldByName("QUANTIDADE_EXPEDIDO")->AsFloat();
            f.pedidoMix = q->FieldByName("PEDIDO_MIX")->Value();
            f.situacaoSintegra = q->FieldByName("SITUACAO_SINTEGRA")->AsString();
            f.temRomaneio = !q->FieldByName("SEQUENCIAL_ROMANEIO")->IsNull();
            f.descontoEspecial = q->FieldByName("DESCONTO_ESPECIAL")->AsFloat();
            m->FieldByName("SITUACAO_PED")->SetAsString(pedido::SituacaoPed(f));
            m->FieldByName("CONDICAO_PEDIDO")->SetAsString(pedido::CondicaoPedido(f));
        } else {
            m->FieldByName("SITUACAO_PED")->Clear();
            m->FieldByName("CONDICAO_PEDIDO")->Clear();
        }
    }
    atualizaCorSituacaoPedido();
    HabilitaControlesPedido();
}

void TF_DigitacaoPedidoDetalhe::atualizaCorSituacaoPedido()
{
    const QString s = M()->FieldByName("SITUACAO_PED")->AsString();
    txtSituacaoPedido->SetCaption(s);
    txtSituacaoPedido->SetFontColor(pedido::CorSituacaoPedido(s, txtSituacaoPedido->FontColor()));
}

void TF_DigitacaoPedidoDetalhe::AtualizaBotaoFecharPedido()
{
    TQuery *m = M();
    const bool derivado = !m->FieldByName("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull();
    const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto && !derivado;
    gbQuantidadePrevista->SetVisible(mix);
    const bool fechado = m->FieldByName("FECHADO")->AsInteger() == 1;
    if (mix) {
        QuantidadePrevista_OK = m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() > 0;
        if (!fechado) {
            btnCalcular->SetEnabled(Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty());
            edtQuantidadePrevista->SetColor(clWindow);
        } else {
            btnCalcular->SetEnabled(false);
            edtQuantidadePrevista->SetColor(clBtnFace);
        }
    } else {
        QuantidadePrevista_OK = true;
    }
    B_FecharPedido->SetCaption(fechado ? QStringLiteral("&Reabrir") : QStringLiteral("&Fechar"));
}

void TF_DigitacaoPedidoDetalhe::AtualizaPrecoMinimoGrade()
{
    // The minimum prices come with the items (see AbreItens); read them again.
    if (Q_Item_Pedido->Active() && M()->FieldByName("FECHADO")->AsInteger() == 0
        && M()->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() > 0)
        AbreItens();
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(TObject *)
{
    if (!F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        return;
    TQuery *m = M();
    if (m->State() == dsBrowse)
        m->Edit();
    const double total = Q_Item_Pedido->IsEmpty() ? 0 : Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
    m->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(
        std::max<double>(0, double(Round(m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() - total))));
    QuantidadePrevista_OK = m->FieldByName("QUANTIDADE_PREVISTA")->AsFloat() > 0;
    AtualizaPrecoMinimoGrade();
}

void TF_DigitacaoPedidoDetalhe::btnCalcularClick(TObject *)
{
    if (!btnCalcular->isEnabled())
        return;
    TQuery *m = M();
    if (m->FieldByName("RESTANTE_MIX_PRODUTO")->AsFloat() > 0) {
        if (MessageDlg(U("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
                         "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista)."),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            Abort();
        if (EmEdicaoPedido()) {
            modifica_item = true;
            if (alterarPedido())
                GravaEMantemEdicao();
            const double total = Q_Item_Pedido->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
            if (m->State() == dsBrowse)
                m->Edit();
            m->FieldByName("QUANTIDADE_PREVISTA")->SetAsFloat(double(Round(total)));
            m->FieldByName("RESTANTE_MIX_PRODUTO")->SetAsFloat(0);
        }
    }
    if (EmEdicaoPedido()) {
        modifica_item = false;
        if (alterarPedido())
            GravaEMantemEdicao();
    }
    // Every item at the table's minimum price for the quantity negotiated.
    Q_Item_Pedido->CancelUpdates();
    struct Preco {
        qint64 item;
        double minimo, minimoTabela, pesoMinimo;
    };
    QList<Preco> precos;
    for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
        TQuery *i = Q_Item_Pedido;
        AbrePrecoTabelaItem(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat(), i->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat(),
                            double(F_DigitacaoPedido->CodigoEmpresa), m->FieldByName("CODIGO_CLIENTE")->AsFloat(),
                            m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsFloat(), m->FieldByName("DATA_EMISSAO")->Value(),
                            i->FieldByName("SEQUENCIAL_LINHA")->AsFloat(), m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsFloat(),
                            m->FieldByName("CODIGO_REPRESENTANTE")->AsFloat(), m->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat(),
                            m->FieldByName("ID_SECAO_COMERCIAL")->AsFloat(), 0, i->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat(),
                            i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsFloat(), i->FieldByName("ID_CAMPANHA_FIFO")->AsFloat());
        if (!Q_PPL_TABELA_PRECO->IsEmpty() && Q_PPL_TABELA_PRECO->FieldByName("PRECO_MINIMO")->AsFloat() > 0)
            precos << Preco{i->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt(),
                            Q_PPL_TABELA_PRECO->FieldByName("PRECO_MINIMO")->AsFloat(),
                            Q_PPL_TABELA_PRECO->FieldByName("PRECO_MINIMO_TABELA")->AsFloat(),
                            Q_PPL_TABELA_PRECO->FieldByName("PESO_MINIMO_NEGOCIADO")->AsFloat()};
    }
    {
        TTransactionScope transacao(m->Database());
        for (const Preco &p : precos) {
            Q_Execucao->Close();
            Q_Execucao->SQL.SetText(QStringLiteral(
                "UPDATE erp_ven.item_pedido SET valor_unitario = :MINIMO, peso_minimo_negociado = :PESO,"
                " valor_unitario_tabela = :MINIMO_TABELA, valor_unitario_minimo = :MINIMO WHERE sequencial_item_pedido = :ITEM"));
            Q_Execucao->ParamByName("MINIMO")->SetAsFloat(p.minimo);
            Q_Execucao->ParamByName("PESO")->SetAsFloat(p.pesoMinimo);
            Q_Execucao->ParamByName("MINIMO_TABELA")->SetAsFloat(p.minimoTabela);
            Q_Execucao->ParamByName("ITEM")->SetAsLargeInt(p.item);
            Q_Execucao->ExecSQL();
        }
        transacao.Commit();
    }
    AbreItens();
}

void TF_DigitacaoPedidoDetalhe::PageControl1Change(TObject *)
{
    if (PageControl1->ActivePage() == tabDistribuicaoRede)
        MontaGridDistribuicaoRede();
    else if (PageControl1->ActivePage() == tabComissao)
        AbreItemComissao();
}

// The commission entries follow the current item row's order: an order without items shows none.
void TF_DigitacaoPedidoDetalhe::AbreItemComissao()
{
    Q_ItemComissao->Close();
    const bool semItens = !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty();
    Q_ItemComissao->ParamByName("sequencial_pedido")
        ->SetAsLargeInt(semItens ? 0 : Q_Item_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt());
    Q_ItemComissao->Open();
    for (const char *campo : {"VALOR_BASE", "ALIQUOTA_COMISSAO", "VALOR_COMISSAO"})
        Q_ItemComissao->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("###,###0.00"));
}
